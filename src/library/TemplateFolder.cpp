/*
 * Seeds a folder of text templates, lists it, saves into it and fills the placeholders of a text.
 * list and save both call ensure first, so the folder is set up on first use; whether it exists,
 * not what it holds, decides if the built-ins are written. Writes pass through InsideLibrary with
 * the library root, while fill is static and touches no files.
 */
#include "library/TemplateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <algorithm>

#include "library/InsideLibrary.h"
#include "platform/LocalizedOrder.h"
#include "text/TextTools.h"

namespace {

struct BuiltIn {
    const char* name;
    const char* content;
};

const BuiltIn builtIns[] = {
    {"Kapitola", "# Kapitola\n\n"},
    {"Scéna", "# Scéna\n\n**Kde:** \n**Kdy:** \n**Kdo:** \n\n---\n\n"},
    {"Článek",
     "# Titulek článku\n\n*Perex – jedna až dvě věty o tom, o čem článek je.*\n\n## Mezititulek\n\n"},
    {"Dopis", "{{datum}}\n\nVážená paní, vážený pane,\n\n\n\nS pozdravem\n\n"},
    {"Deník", "# {{den}} {{datum}}\n\n## Co se stalo\n\n## Co mě napadlo\n\n## Za co jsem vděčný\n\n"},
};

bool isTemplateFile(const QFileInfo& info)
{
    static const QStringList extensions = {"md", "markdown", "txt"};
    return info.isFile() && !info.fileName().startsWith('.') && extensions.contains(info.suffix().toLower());
}

} // namespace

TemplateFolder::TemplateFolder(QString folder, QString libraryRoot)
    : m_folder(std::move(folder)), m_root(std::move(libraryRoot))
{
}

void TemplateFolder::ensure() const
{
    if (QFileInfo::exists(m_folder))
        return;
    if (InsideLibrary::makeFolder(m_root, m_folder))
        return;
    for (const BuiltIn& t : builtIns)
        InsideLibrary::writeFile(m_root, QDir(m_folder).filePath(QString::fromUtf8(t.name) + ".md"),
                                 QByteArray(t.content));
}

QList<Template> TemplateFolder::list() const
{
    ensure();
    QList<Template> templates;
    // QDir::Hidden also lets in files with a hidden attribute; isTemplateFile then drops names
    // that start with a dot.
    const QFileInfoList entries = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo& info : entries) {
        // completeBaseName cuts off just the last extension: "1. den.md" is listed as "1. den".
        if (isTemplateFile(info))
            templates.append(
                {info.completeBaseName().normalized(QString::NormalizationForm_C), info.absoluteFilePath()});
    }
    // "Dopis.md" and "Dopis.txt" share the name "Dopis"; the stable sort leaves such equals in the
    // order the listing gave.
    std::stable_sort(templates.begin(), templates.end(), [](const Template& a, const Template& b) {
        return LocalizedOrder::less(a.name, b.name);
    });
    return templates;
}

QString TemplateFolder::save(const QString& content, const QString& name) const
{
    ensure();
    const QString path = QDir(m_folder).filePath(TextTools::safeFilename(name) + ".md");
    if (const std::optional<QString> error = InsideLibrary::writeFile(m_root, path, content.toUtf8()))
        return QCoreApplication::translate("TemplateFolder", "Šablonu nelze uložit: %1").arg(*error);
    return {};
}

QString TemplateFolder::fill(const QString& text, const QDateTime& date)
{
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    QString filled = text;
    // Placeholders match exactly, case included, at every place they occur; other text in double
    // braces stays as typed. The day has no leading zero, and {{den}} becomes the weekday's full
    // name.
    filled.replace(QStringLiteral("{{datum}}"), czech.toString(date.date(), QStringLiteral("d. MMMM yyyy")));
    filled.replace(QStringLiteral("{{čas}}"), czech.toString(date.time(), QLocale::ShortFormat));
    filled.replace(QStringLiteral("{{den}}"), czech.toString(date.date(), QStringLiteral("dddd")));
    return filled;
}
