#pragma once

#include "ExportTestFiles.h"
#include "PdfOracles.h"

#include "app/widgets/AppServices.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/VelloraApp.h"
#include "app/widgets/VelloraCommands.h"
#include "export/BookExportLogic.h"
#include "export/Colophon.h"
#include "export/DocxPackage.h"
#include "export/Exporter.h"
#include "export/PrintSpec.h"
#include "export/widgets/BookExportDialog.h"
#include "export/widgets/ExportMenu.h"
#include "export/widgets/ExportRunner.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "shell/SidebarItem.h"
#include "shell/widgets/TextPrompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// What the tests of exports started as a user starts them share: the program with its window, the
// answered panels, and the readers of the files written.
namespace ExportChecks {

// A text whose every paragraph, heading, table cell and list item carries a mark of its own ("M"
// and five digits), and whose every note a mark "N…": the marks of an output, read in order, show
// whether it holds the whole text, in order, once.
struct MarkedText {
    QString markdown;
    QStringList body;
    QStringList notes;
};

// Sentences of Czech prose that long texts are made of.
inline constexpr const char* proseSentences[] = {
    "Vítr se opíral do vysokých oken a na náměstí se pomalu rozsvěcovaly lampy.",
    "Převozník čekal u řeky, dokud poslední cestující nevystoupil na rozbahněný břeh.",
    "Nejneobhospodařovávatelnější pozemky ležely za humny, kam se nikdo nevydával.",
    "Kronikář zapisoval každou událost pečlivě, i když mu inkoust zamrzal v kalamáři.",
    "Děti běžely po hrázi rybníka a jejich smích se nesl daleko přes zamrzlou hladinu.",
    "Večer přinesl déšť, který smyl prach z cest a naplnil studny až po okraj.",
    "Stará lípa u kostela pamatovala víc příběhů, než kolik jich kdo dokázal vyprávět.",
};

// A Markdown table whose every cell holds its word and a mark of its own, made by `mark` cell by
// cell, row by row: the header's words, then `rows` rows of the cells' words.
inline QString markedTable(const QStringList& header, const QStringList& cells, int rows,
                           const std::function<QString()>& mark)
{
    const auto row = [&](const QStringList& words) {
        QString line;
        for (const QString& word : words)
            line += QStringLiteral("| %1 %2 ").arg(word, mark());
        return line + QStringLiteral("|\n");
    };
    QString table = row(header) + QStringLiteral("|---").repeated(header.size()) + QStringLiteral("|\n");
    for (int i = 0; i < rows; ++i)
        table += row(cells);
    return table;
}

inline QStringList marks(const QString& text, QChar kind)
{
    static const QRegularExpression pattern(QStringLiteral("\\b([MN]\\d{5})\\b"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QString m = it.next().captured(1);
        if (m.front() == kind)
            found << m;
    }
    return found;
}

// What is wrong with a sequence of marks, briefly: empty when it is the one wanted.
inline std::string difference(const QStringList& got, const QStringList& wanted)
{
    if (got == wanted)
        return {};
    qsizetype at = 0;
    while (at < got.size() && at < wanted.size() && got[at] == wanted[at])
        ++at;
    QStringList missing;
    for (const QString& m : wanted)
        if (!got.contains(m) && missing.size() < 10)
            missing << m;
    QStringList twice;
    for (const QString& m : got)
        if (got.count(m) > 1 && !twice.contains(m) && twice.size() < 10)
            twice << m;
    return QStringLiteral(
               "%1 marks of %2; first difference at %3 (%4 for %5); missing: %6; more than once: %7")
        .arg(got.size())
        .arg(wanted.size())
        .arg(at)
        .arg(got.value(at), wanted.value(at), missing.join(u' '), twice.join(u' '))
        .toStdString();
}

// The text holds every mark of the source's body in order, once, and the notes' text every mark of
// its notes.
inline void expectWhole(const QString& text, const QString& notesText, const MarkedText& source)
{
    EXPECT_EQ(difference(marks(text, u'M'), source.body), "");
    EXPECT_EQ(difference(marks(notesText, u'N'), source.notes), "");
}

// Text of an XML or HTML document with the markup left out.
inline QString withoutTags(const QString& markup)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = markup;
    return text.replace(tag, QStringLiteral(" "));
}

} // namespace ExportChecks

// Exports as a user starts them: the application value made as the program makes it, its main
// window with the library that window opens, and the calls behind the menus and the book export
// dialog. Nothing of the exporter is set up here; only the save panels and alerts are answered.
// The results are read by the tools a reader of the files would use.
class ExportFromProgram : public ::testing::Test {
protected:
    struct Alert {
        bool warning = false;
        QString message;
    };

    void SetUp() override
    {
        ASSERT_TRUE(output.isValid());
        saved = ExportRunner::services();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        app = std::make_unique<VelloraApp>(appServices);
        window = qobject_cast<MainWindow*>(app->windows().open(QStringLiteral("main")));
        ASSERT_NE(window, nullptr);
        library = &app->state().library();
        library->waitUntilOpened();

        ExportRunner::Services& services = ExportRunner::services();
        services.savePanel = [this](QWidget*, const QString& name, Exporter::Kind) -> std::optional<QString> {
            ++panels;
            return output.filePath(name);
        };
        services.folderPanel = [this](QWidget*) -> std::optional<QString> {
            ++panels;
            QDir().mkpath(output.filePath(QStringLiteral("web")));
            return output.filePath(QStringLiteral("web"));
        };
        services.alert = [this](QWidget*, bool warning, const QString& message, const QString&) {
            alerts.append({warning, message});
        };
        services.revealAlert = [this](QWidget*, const QString& message, const QString&) {
            alerts.append({false, message});
            return false;
        };
    }

    void TearDown() override
    {
        ExportRunner::services() = saved;
        for (const char* key : {"tourShown", "bookFormat", "print:Obrazová kniha", "ebook:Obrazová kniha",
                                "bookNormostrana", "print:Řeky", "colophon:Řeky", "exportStyle",
                                "print:Široké tabulky", "print:Tiráž", "colophon:Tiráž"})
            Settings::instance().remove(QString::fromLatin1(key));
        if (window)
            window->close();
        app.reset();
    }

    // A sheet written on disk as another program would, then listed by the program's library.
    LibrarySheet* sheet(const QString& relPath, const QString& text)
    {
        ExportTestFiles::writeFile(QDir(library->root()).filePath(relPath), text.toUtf8());
        library->reload();
        for (LibrarySheet* listed : library->sheets()) {
            if (listed->relPath() == relPath)
                return listed;
        }
        return nullptr;
    }

    void picture(const QString& relPath, int width, int height, const char* format, QColor color)
    {
        ExportTestFiles::writeFile(QDir(library->root()).filePath(relPath),
                                   ExportTestFiles::imageBytes(width, height, format, 72, color));
    }

    // Events are handled until the export that the last step started has asked for its panel; the
    // writer runs within that turn.
    void exportRuns(int panelsBefore)
    {
        const QDeadlineTimer deadline(180000);
        while (panels == panelsBefore && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_GT(panels, panelsBefore) << "the export never asked where to save";
    }

    static QString run(const QString& program, const QStringList& arguments, int* status = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(180000);
        if (status)
            *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromUtf8(process.readAll());
    }

    static bool installed(const QString& program)
    {
        return !QStandardPaths::findExecutable(program).isEmpty();
    }

    // epubcheck's exit status with its report; skipped (status 0) when it is not installed.
    static std::pair<int, QString> epubcheck(const QString& path)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("epubcheck"));
        if (program.isEmpty())
            return {0, QString()};
        int status = -1;
        // Debian's command is the jar itself, which runs only where the kernel is set up for jars.
        const QString report =
            run(QStringLiteral("java"),
                {QStringLiteral("-jar"), QFileInfo(program).canonicalFilePath(), path}, &status);
        return {status, report};
    }

    // The pictures python-docx finds in the body, or -1 without python-docx.
    static int docxPictures(const QString& path)
    {
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : "python3";
        int status = 0;
        const QString out = run(python,
                                {QStringLiteral("-c"),
                                 QStringLiteral("import sys, docx\nd = docx.Document(sys.argv[1])\n"
                                                "print(len(d.inline_shapes), len(d.tables))"),
                                 path},
                                &status);
        if (status != 0)
            return out.contains(QLatin1String("No module named")) ? -1 : -2;
        return out.section(QLatin1Char(' '), 0, 0).toInt();
    }

    // The image rows of `pdfimages -list`.
    static int pdfPictures(const QString& path)
    {
        return int(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                       .size()) -
               2;
    }

    // Each picture row of `pdfimages -list`: its width as drawn in points, and its encoding.
    struct PdfPicture {
        double points = 0;
        QString encoding;
    };
    static QList<PdfPicture> pdfPictureRows(const QString& path)
    {
        QList<PdfPicture> pictures;
        const QStringList rows = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                     .split(u'\n', Qt::SkipEmptyParts);
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        for (const QString& row : rows.mid(2)) {
            const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
            if (columns.size() >= 14 && columns[2] == QLatin1String("image"))
                pictures.append({columns[3].toDouble() * 72 / columns[12].toDouble(), columns[8]});
        }
        return pictures;
    }

    // The top of the first word of the page in `pdftotext -bbox`, in points from the paper's top.
    static double firstWordTop(const QString& path, int page)
    {
        static const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\""));
        const QString box =
            PdfOracles::text(path, {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                    QStringLiteral("-l"), QString::number(page)});
        const QRegularExpressionMatch m = word.match(box);
        return m.hasMatch() ? m.captured(1).toDouble() : -1;
    }

    // Runs a program in a folder, as a user would from there; its output with its errors.
    static QString runIn(const QString& folder, const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(180000);
        return QString::fromUtf8(process.readAll());
    }

    // The book export dialog opened for the group chosen in the sidebar, run in the format set;
    // the print-ready version as the group last had it unless `print` says.
    void exportBookFromDialog(const QString& format, bool colophon = false, std::optional<bool> print = {})
    {
        Settings::instance().setValue(QStringLiteral("bookFormat"), format);
        window->commands()->action(CommandTable::Command::exportBook)->trigger();
        QApplication::processEvents();
        auto* dialog = window->findChild<BookExportDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->colophonBox()->setChecked(colophon);
        if (print)
            dialog->printBox()->setChecked(*print);
        const int before = panels;
        dialog->exportButton()->click();
        exportRuns(before);
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The text of a part of a DOCX, the markup left out.
    static QString docxText(const QString& path, const char* part)
    {
        const std::optional<DocxPackage> docx = DocxPackage::unpack(bytes(path));
        return docx ? ExportChecks::withoutTags(QString::fromUtf8(docx->part(QString::fromLatin1(part))))
                    : QString();
    }

    // The text of an EPUB's pages in the order of their names, the contents page and the pages'
    // heads (their titles) left out.
    static QString epubText(const QString& path)
    {
        const std::optional<DocxPackage> epub = DocxPackage::unpack(bytes(path));
        QString text;
        if (!epub)
            return text;
        QStringList names = epub->names();
        names.sort();
        for (const QString& name : std::as_const(names)) {
            if (!name.endsWith(QLatin1String(".xhtml")) || name.endsWith(QLatin1String("nav.xhtml")))
                continue;
            const QString page = QString::fromUtf8(epub->part(name));
            const qsizetype body = page.indexOf(QLatin1String("<body"));
            text += ExportChecks::withoutTags(body < 0 ? page : page.mid(body));
        }
        return text;
    }

    // The export menu of the sheet shown in the editor.
    QAction* menuItem(const QString& text)
    {
        ExportMenu* menu = nullptr;
        for (ExportMenu* candidate : window->findChildren<ExportMenu*>())
            menu = candidate;
        if (!menu)
            return nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // "Tisk…" of the export menu, the print dialog answered as a user prints to a PDF file:
    // the dialog's own "Print to File (PDF)" with the file's name typed in.
    void printToFile(const QString& path)
    {
        QTimer answer;
        bool answered = false;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
                printers->setCurrentIndex(printers->count() - 1);
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                name->setText(path);
            answered = true;
            dialog->accept();
        });
        answer.start(20);
        QAction* print = menuItem(QStringLiteral("Tisk…"));
        ASSERT_NE(print, nullptr);
        print->trigger();
        ASSERT_TRUE(answered) << "no print dialog was shown";
    }

    // The lines of each page of a PDF as `pdftotext -bbox` places its words.
    struct PdfWord {
        QString text;
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    struct PdfPage {
        double width = 0, height = 0;
        QList<PdfWord> words;
    };
    static QList<PdfPage> pdfPages(const QString& path)
    {
        static const QRegularExpression item(
            QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
                           "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        QList<PdfPage> pages;
        for (auto it = item.globalMatch(PdfOracles::text(path, {QStringLiteral("-bbox")})); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength(1) > 0) {
                pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
            } else if (!pages.isEmpty()) {
                const QString text = m.captured(7)
                                         .replace(QLatin1String("&amp;"), QLatin1String("&"))
                                         .replace(QLatin1String("&lt;"), QLatin1String("<"))
                                         .replace(QLatin1String("&gt;"), QLatin1String(">"))
                                         .replace(QLatin1String("&quot;"), QLatin1String("\""))
                                         .replace(QLatin1String("&apos;"), QLatin1String("'"));
                pages.last().words.append({text, m.captured(3).toDouble(), m.captured(4).toDouble(),
                                           m.captured(5).toDouble(), m.captured(6).toDouble()});
            }
        }
        return pages;
    }

    // Pages whose text ends above the middle of the paper, page numbers left out: more of them
    // than a text has page sources would mean pages the text does not need.
    static int shortPages(const QList<PdfPage>& pages)
    {
        int count = 0;
        for (const PdfPage& page : pages) {
            double bottom = 0;
            for (const PdfWord& word : page.words) {
                const bool number = word.text.contains(QRegularExpression(QStringLiteral("^\\d+$"))) &&
                                    word.yMin > 0.85 * page.height &&
                                    std::abs((word.xMin + word.xMax) / 2 - page.width / 2) < 20;
                if (!number)
                    bottom = std::max(bottom, word.yMax);
            }
            count += bottom < 0.5 * page.height ? 1 : 0;
        }
        return count;
    }

    QTemporaryDir output;
    ExportRunner::Services saved;
    AppServices appServices;
    std::unique_ptr<VelloraApp> app;
    QPointer<MainWindow> window;
    LibraryStore* library = nullptr;
    int panels = 0;
    QList<Alert> alerts;
};
