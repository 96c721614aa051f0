/*
 * Keeps a working copy of the custom themes and writes it back whole after each change. Adding,
 * copying and importing all end in `add`; `add`, `remove` and `update` change the list, call
 * `store` and only then move the selection, so a listener to `selectionChanged` finds the list
 * already up to date. The selection is an id rather than an index, so it survives changes of
 * position.
 */
#include "editor/ThemeEditorModel.h"

#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString editorThemeKey = QStringLiteral("editorTheme");

} // namespace

ThemeEditorModel::ThemeEditorModel(QObject* parent) : QObject(parent), m_themes(CustomTheme::all())
{
    // Passes on changes of the setting wherever they are made, `useInEditor` included.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == editorThemeKey)
            emit editorThemeChanged();
    });
}

void ThemeEditorModel::setSelection(const std::optional<QString>& id)
{
    if (id == m_selection)
        return;
    m_selection = id;
    emit selectionChanged();
}

int ThemeEditorModel::selectedIndex() const
{
    if (!m_selection)
        return -1;
    for (int i = 0; i < m_themes.size(); ++i) {
        if (m_themes.at(i).id == *m_selection)
            return i;
    }
    return -1;
}

void ThemeEditorModel::selectFirstIfNone()
{
    if (!m_selection && !m_themes.isEmpty())
        setSelection(m_themes.first().id);
}

QString ThemeEditorModel::editorTheme()
{
    return Settings::instance().stringValue(editorThemeKey);
}

void ThemeEditorModel::useInEditor(const QString& id)
{
    Settings::instance().setValue(editorThemeKey, id);
}

QString ThemeEditorModel::copyName(const QString& sourceName)
{
    return sourceName + tr(" – vlastní");
}

void ThemeEditorModel::store()
{
    CustomTheme::save(m_themes);
    emit themesChanged();
}

void ThemeEditorModel::add(const CustomTheme& theme)
{
    m_themes.append(theme);
    store();
    setSelection(theme.id);
}

void ThemeEditorModel::addCopyOf(const Theme::Entry& source)
{
    add(CustomTheme::copy(source.id, copyName(source.name)));
}

void ThemeEditorModel::remove()
{
    if (!m_selection)
        return;
    // Copied because the id is still needed after the theme has left the list.
    const QString removed = *m_selection;
    m_themes.removeIf([&](const CustomTheme& theme) { return theme.id == removed; });
    store();
    if (editorTheme() == removed)
        useInEditor(QStringLiteral("auto"));
    setSelection(m_themes.isEmpty() ? std::nullopt : std::optional<QString>(m_themes.first().id));
}

void ThemeEditorModel::update(int index, const CustomTheme& changed)
{
    if (index < 0 || index >= m_themes.size() || m_themes.at(index) == changed)
        return;
    // Asked before the old entry is overwritten; afterwards its id is gone and the selection could
    // not follow a changed one.
    const bool renamedSelection = m_selection && *m_selection == m_themes.at(index).id;
    m_themes[index] = changed;
    store();
    if (renamedSelection)
        setSelection(changed.id);
}

bool ThemeEditorModel::importFile(const QString& path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > maxThemeFileBytes || !file.open(QIODevice::ReadOnly))
        return false;
    // The read has its own limit, so a file that grows after the size check still cannot fill the
    // memory.
    std::optional<CustomTheme> theme = CustomTheme::fromFileData(file.read(maxThemeFileBytes + 1));
    if (!theme)
        return false;
    // Whatever id the file held: two imports of one file are two themes.
    theme->id = CustomTheme::newId();
    add(*theme);
    return true;
}

bool ThemeEditorModel::exportTo(const CustomTheme& theme, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only in `commit`, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = theme.toFileData();
    if (file.write(data) != data.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
