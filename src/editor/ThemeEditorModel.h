#pragma once

#include "editor/CustomTheme.h"
#include "editor/Theme.h"

#include <QObject>
#include <QString>
#include <optional>

// What the theme editor window edits: the list of custom themes, the one shown in its form
// and the editor's theme. Every change of the list is stored at once, whole, so the editor,
// the themed columns and the swatches show it at their next redraw. The window only wires
// its controls and dialogs to these operations.
class ThemeEditorModel : public QObject {
    Q_OBJECT
public:
    // A theme file is a few hundred bytes; anything far larger is no theme.
    static constexpr qint64 maxThemeFileBytes = 64 * 1024;

    // Starts from the stored list, with nothing selected.
    explicit ThemeEditorModel(QObject* parent = nullptr);

    const QList<CustomTheme>& themes() const { return m_themes; }
    std::optional<QString> selection() const { return m_selection; }
    void setSelection(const std::optional<QString>& id);
    // The index of the first theme with the selected id; -1 without one.
    int selectedIndex() const;
    // Selects the first theme when nothing is selected (the window does so when shown).
    void selectFirstIfNone();

    // The setting "editorTheme" and whether `id` is the theme in use.
    static QString editorTheme();
    static void useInEditor(const QString& id);

    // The themes the "+" menu copies: the built-in ones, then the custom ones.
    static QList<Theme::Entry> copySources() { return Theme::themes(); }
    // The copy's name: the source's name and " – vlastní".
    static QString copyName(const QString& sourceName);

    // Appends, stores, selects.
    void add(const CustomTheme& theme);
    void addCopyOf(const Theme::Entry& source);
    // Deletes the selected theme; the editor falls back to "auto" when it used it.
    void remove();
    // Replaces the theme at `index` and stores the list (each keystroke, switch or colour).
    void update(int index, const CustomTheme& changed);

    // Reads one theme file and adds it under a new id; false (and nothing added) when the
    // file cannot be read or holds no theme.
    bool importFile(const QString& path);
    // Writes the theme file (keys sorted by name) atomically; false when it could not.
    static bool exportTo(const CustomTheme& theme, const QString& path);
    // The file name the export proposes.
    static QString exportFileName(const CustomTheme& theme) { return theme.name + QStringLiteral(".json"); }

signals:
    void themesChanged();
    void selectionChanged();
    void editorThemeChanged();

private:
    void store();

    QList<CustomTheme> m_themes;
    std::optional<QString> m_selection;
};
