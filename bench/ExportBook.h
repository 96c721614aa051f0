#pragma once
// The generated Czech book that the export benchmarks share: 887 KB in 40 chapters with
// headings, emphasis, links, footnotes, lists, quotes and tables, the same every run.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "export/Exporter.h"
#include "platform/Settings.h"

namespace ExportBook {

constexpr int kChapters = 40;
constexpr qsizetype kBookBytes = 887 * 1024;

// Runs `pandoc book.md -o <output>` in the folder; whether it succeeded.
inline bool pandoc(const QString& folder, const QString& output)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("pandoc"), {QStringLiteral("book.md"), QStringLiteral("-o"), output});
    return process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Rich text needs fonts, hence an application; the settings go to a scratch file.
inline void prepare()
{
    static int argc = 1;
    static char name[] = "bench_export";
    static char* argv[] = {name, nullptr};
    static QTemporaryDir settings;
    static const bool once = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        Settings::useFile(settings.filePath(QStringLiteral("bench.ini")));
        return true;
    }();
    (void)once;
}

inline QString chapterText(int number, QRandomGenerator& random, qsizetype targetBytes)
{
    const QStringList words = {"kniha", "večer", "řeka",  "světlo", "příběh", "ženu",  "dům",
                               "čas",   "lesem", "šel",   "a",      "v",      "k",     "u",
                               "o",     "se",    "že",    "když",   "ticho",  "okno",  "vítr",
                               "cesta", "město", "ulice", "srdce",  "ruka",   "dopis", "noc"};
    auto sentence = [&] {
        QString s;
        const int count = 6 + random.bounded(12);
        for (int i = 0; i < count; ++i) {
            QString w = words[random.bounded(int(words.size()))];
            const int roll = random.bounded(40);
            if (roll == 0)
                w = "**" + w + "**";
            else if (roll == 1)
                w = "*" + w + "*";
            else if (roll == 2)
                w = "[" + w + "](https://example.com/" + w + ")";
            s += (i ? " " : "") + w;
        }
        s[0] = s[0].toUpper();
        return s + ". ";
    };
    QString text = QStringLiteral("# Kapitola %1\n\n").arg(number);
    QString notes;
    int note = 0;
    while (text.toUtf8().size() + notes.toUtf8().size() < targetBytes) {
        text += QStringLiteral("## Část\n\n");
        for (int p = 0; p < 6; ++p) {
            QString para;
            for (int s = 0; s < 5; ++s)
                para += sentence();
            if (p % 3 == 0) {
                // Unique labels, so the chapters joined for pandoc keep their own notes.
                para += QStringLiteral("[^k%1n%2]").arg(number).arg(++note);
                notes += QStringLiteral("[^k%1n%2]: Poznámka *%2* k textu.\n").arg(number).arg(note);
            }
            text += para.trimmed() + "\n\n";
        }
        text += "> " + sentence() + "\n\n";
        text += "- " + sentence() + "\n- " + sentence() + "\n\n";
        text += "| Jméno | Věk |\n|:--|--:|\n| Jana | 30 |\n| Petr | 41 |\n\n";
    }
    return text + "\n" + notes;
}

inline const Exporter::BookSpec& book()
{
    static const Exporter::BookSpec spec = [] {
        QRandomGenerator random(1);
        Exporter::BookSpec b;
        b.title = QStringLiteral("Kniha");
        b.author = QStringLiteral("Autorka");
        b.pageBreaks = true;
        for (int c = 1; c <= kChapters; ++c)
            b.chapters.append({QStringLiteral("Kapitola %1").arg(c),
                               chapterText(c, random, kBookBytes / kChapters - 1600), std::nullopt});
        return b;
    }();
    return spec;
}

// Writes the book's chapters as one Markdown file, book.md in the folder, for pandoc to read;
// its size in bytes.
inline qsizetype writeMarkdown(const QString& folder)
{
    QFile markdown(QDir(folder).filePath(QStringLiteral("book.md")));
    markdown.open(QIODevice::WriteOnly);
    qsizetype bytes = 0;
    for (const auto& chapter : book().chapters) {
        const QByteArray text = chapter.markdown.toUtf8();
        bytes += text.size();
        markdown.write(text + "\n\n");
    }
    return bytes;
}

} // namespace ExportBook
