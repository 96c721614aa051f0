// Every output the program writes, each written again over a good file of the same name: on a
// full disk, and killed at steps of the write in a child process. The earlier file must stay
// exactly as it was, the alert must name the cause, and nothing may pass for a success. The
// exports are started through the runner the menus and the book dialog call, with a library
// on disk; only the panels and alerts are answered.

#include "PdfOracles.h"

#include "export/DocxPackage.h"
#include "export/Exporter.h"
#include "export/PrintSpec.h"
#include "export/widgets/ExportRunner.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "platform/FaultPoint.h"
#include "support/ChildTest.h"
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Output {
    docx,
    pdf,
    bookPdf,
    printReady,
    manuscript,
    bookDocx,
    printToFile,
    wordCopy,
    epub,
    html,
    web
};

struct Case {
    const char* name;
    Output output;
    // The file the export writes into the chosen folder.
    const char* file;
};

const Case cases[] = {
    {"Word", Output::docx, "Kniha.docx"},
    {"PDF", Output::pdf, "Kniha.pdf"},
    {"book PDF", Output::bookPdf, "Kniha.pdf"},
    {"print-ready PDF", Output::printReady, "Kniha.pdf"},
    {"manuscript pages", Output::manuscript, "Kniha.pdf"},
    {"book in Word", Output::bookDocx, "Kniha.docx"},
    {"print to file", Output::printToFile, "Kniha.pdf"},
    {"Word copy for the editor", Output::wordCopy, "Kniha – pro redakci.docx"},
    {"e-book", Output::epub, "Kniha.epub"},
    {"web page", Output::html, "Kniha.html"},
    {"for the web", Output::web, "kniha.md"},
};

// A sheet of many paragraphs; the newer text ends in a paragraph of its own.
QString sheetText(bool newer)
{
    QString text = QStringLiteral("# Kniha\n\n");
    for (int i = 1; i <= 40; ++i)
        text += QStringLiteral("Odstavec %1 vypráví o cestě lesem, o řece a o městě za horami.\n\n").arg(i);
    if (newer)
        text += QStringLiteral("Dovětek psaný nakonec.\n");
    return text;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the file holds the newer text whole, read as a reader of its format reads it.
bool holdsNewerText(Output output, const QString& path)
{
    const QByteArray bytes = bytesOf(path);
    switch (output) {
    case Output::pdf:
    case Output::bookPdf:
    case Output::printReady:
    case Output::manuscript:
    case Output::printToFile: {
        const QString text = PdfOracles::text(path);
        return text.contains(QStringLiteral("Odstavec 1 ")) && text.contains(QStringLiteral("Dovětek"));
    }
    case Output::docx:
    case Output::bookDocx:
    case Output::wordCopy:
    case Output::epub: {
        const std::optional<DocxPackage> package = DocxPackage::unpack(bytes);
        if (!package)
            return false;
        for (const QString& name : package->names()) {
            if (package->part(name).contains(QByteArrayLiteral("Dovětek")))
                return true;
        }
        return false;
    }
    case Output::html:
    case Output::web:
        return bytes.contains("Odstavec 1 ") && bytes.contains(QByteArrayLiteral("Dovětek psaný nakonec."));
    }
    return false;
}

struct Alert {
    bool warning = false;
    QString message;
};

// Runs one export as the program does, into `folder`; the alerts it showed.
QList<Alert> exportInto(Output output, const LibraryStore& library, const LibrarySheet& sheet,
                        const QString& folder)
{
    QList<Alert> alerts;
    ExportRunner::Services& services = ExportRunner::services();
    services.savePanel = [folder](QWidget*, const QString& name, Exporter::Kind) -> std::optional<QString> {
        return QDir(folder).filePath(name);
    };
    services.folderPanel = [folder](QWidget*) -> std::optional<QString> { return folder; };
    services.printPanel = [folder](QWidget*, QPrinter& printer) {
        // "Print to file" chosen in the dialog.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(folder).filePath(QStringLiteral("Kniha.pdf")));
        return true;
    };
    services.alert = [&alerts](QWidget*, bool warning, const QString& message, const QString&) {
        alerts.append({warning, message});
    };
    services.revealAlert = [&alerts](QWidget*, const QString& message, const QString&) {
        alerts.append({false, message});
        return false;
    };
    Exporter::BookSpec book = Exporter::oneSheetBook(library, sheet);
    book.author = QStringLiteral("Eva Nováková");
    book.pageBreaks = true;
    switch (output) {
    case Output::docx:
    case Output::pdf:
    case Output::epub:
    case Output::html: {
        // The formats of the export menu, saved as they are named.
        const Exporter::Kind kind = output == Output::docx   ? Exporter::Kind::docx
                                    : output == Output::pdf  ? Exporter::Kind::pdf
                                    : output == Output::epub ? Exporter::Kind::epub
                                                             : Exporter::Kind::html;
        ExportRunner::save(nullptr, library, sheet, kind);
        break;
    }
    case Output::bookPdf:
        ExportRunner::exportBook(nullptr, book, Exporter::Kind::pdf);
        break;
    case Output::printReady:
        book.print = PrintSpec();
        ExportRunner::exportBook(nullptr, book, Exporter::Kind::pdf);
        break;
    case Output::manuscript:
        ExportRunner::saveNormostrana(nullptr, library, sheet);
        break;
    case Output::bookDocx:
        ExportRunner::exportBook(nullptr, book, Exporter::Kind::docx);
        break;
    case Output::printToFile:
        ExportRunner::print(nullptr, library, sheet);
        break;
    case Output::wordCopy:
        ExportRunner::saveForEditor(nullptr, library, sheet, std::nullopt);
        break;
    case Output::web:
        ExportRunner::exportForWeb(nullptr, library, {const_cast<LibrarySheet*>(&sheet)});
        break;
    }
    return alerts;
}

// The files of a folder, hidden ones too.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A library of one sheet, "Kniha", on disk.
class ExportWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(libraryDir.isValid());
        ASSERT_TRUE(QDir(libraryDir.path()).mkpath(QStringLiteral(".vellora")));
        saved = ExportRunner::services();
        writeSheet(false);
    }

    void TearDown() override { ExportRunner::services() = saved; }

    void writeSheet(bool newer) const
    {
        QFile file(libraryDir.filePath(QStringLiteral("Kniha.md")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(sheetText(newer).toUtf8());
    }

    // The output exported from the older text into `folder`, as the good file that is there before;
    // the sheet then holds the newer text. The earlier file's bytes, empty when none was written.
    QByteArray exportEarlier(Output output, const QString& file, const QString& folder) const
    {
        writeSheet(false);
        {
            auto [store, sheet] = open();
            if (!sheet)
                return {};
            for (const Alert& alert : exportInto(output, *store, *sheet, folder))
                EXPECT_FALSE(alert.warning) << alert.message.toStdString();
        }
        writeSheet(true);
        return bytesOf(QDir(folder).filePath(file));
    }

    // The store opened on the library as the program opens it, and its one sheet.
    std::pair<std::unique_ptr<LibraryStore>, LibrarySheet*> open() const
    {
        auto store = std::make_unique<LibraryStore>(libraryDir.path());
        store->start();
        LibrarySheet* sheet = store->sheets().value(0);
        return {std::move(store), sheet};
    }

    QTemporaryDir libraryDir{QDir::tempPath() + QStringLiteral("/vellora-export-library-XXXXXX")};
    ExportRunner::Services saved;
};

// ----- a full disk

class ExportOntoAFullDisk : public ExportWrite {
protected:
    void SetUp() override
    {
        ExportWrite::SetUp();
        ASSERT_TRUE(targetDir.isValid());
        if (const std::string why = disk.mount(targetDir.path(), "2m"); !why.empty())
            GTEST_SKIP() << why;
    }

    void TearDown() override
    {
        disk.unmount();
        ExportWrite::TearDown();
    }

    void fillDisk() const { ASSERT_TRUE(SmallDisk::fill(fillerPath())); }

    QString fillerPath() const { return targetDir.filePath(QStringLiteral(".filler")); }

    QTemporaryDir targetDir{QDir::tempPath() + QStringLiteral("/vellora-export-full-XXXXXX")};
    SmallDisk disk;
};

TEST_F(ExportOntoAFullDisk, EveryOutputKeepsTheEarlierFileAndSaysTheDiskIsFull)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QString target = targetDir.filePath(QString::fromUtf8(row.file));
        QFile::remove(target);
        const QByteArray earlier = exportEarlier(row.output, QString::fromUtf8(row.file), targetDir.path());
        ASSERT_FALSE(earlier.isEmpty()) << "the first export wrote nothing";

        auto [store, sheet] = open();
        fillDisk();
        const QList<Alert> alerts = exportInto(row.output, *store, *sheet, targetDir.path());
        ASSERT_EQ(alerts.size(), 1) << "the failure is told once, and nothing else is";
        EXPECT_TRUE(alerts.first().warning);
        EXPECT_TRUE(alerts.first().message.contains(QStringLiteral("na disku není místo")))
            << alerts.first().message.toStdString();
        EXPECT_TRUE(alerts.first().message.contains(QString::fromUtf8(row.file)))
            << alerts.first().message.toStdString();
        EXPECT_EQ(bytesOf(target), earlier) << "the earlier file changed";
        EXPECT_EQ(filesIn(targetDir.path()),
                  (QStringList{QStringLiteral(".filler"), QString::fromUtf8(row.file)}))
            << "a file was left beside it";

        // With room again, the same export replaces the file with the whole new one.
        ASSERT_TRUE(QFile::remove(fillerPath()));
        const QList<Alert> again = exportInto(row.output, *store, *sheet, targetDir.path());
        for (const Alert& alert : again)
            EXPECT_FALSE(alert.warning) << alert.message.toStdString();
        EXPECT_TRUE(holdsNewerText(row.output, target));
        QFile::remove(target);
    }
}

// A disk that takes no writes at all (mounted read-only): the cause is named just the same.
TEST_F(ExportOntoAFullDisk, AReadOnlyDiskKeepsTheEarlierFileAndSaysSo)
{
    for (const Case& row : {cases[0], cases[1], cases[10]}) {
        SCOPED_TRACE(row.name);
        const QString target = targetDir.filePath(QString::fromUtf8(row.file));
        const QByteArray earlier = exportEarlier(row.output, QString::fromUtf8(row.file), targetDir.path());
        ASSERT_FALSE(earlier.isEmpty());
        auto [store, sheet] = open();
        const QByteArray mountPoint = QFile::encodeName(targetDir.path());
        ASSERT_EQ(::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
        const QList<Alert> alerts = exportInto(row.output, *store, *sheet, targetDir.path());
        ASSERT_EQ(::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT, "size=2m"), 0)
            << std::strerror(errno);
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts.first().warning);
        EXPECT_TRUE(alerts.first().message.contains(QStringLiteral("disk je jen pro čtení")))
            << alerts.first().message.toStdString();
        EXPECT_EQ(bytesOf(target), earlier);
    }
}

// ----- killed while writing

// The test program run as a child that exports the library's sheet, killed at `step` (0: not
// killed; it then writes the number of steps it took into "steps" in `scratch`). Its wait status.
int runChild(const QString& library, const QString& folder, int output, int step, const QString& scratch)
{
    return runChildTest("ExportWriteChild.DISABLED_RunsOneExport", "VELLORA_EXPORT_",
                        {"VELLORA_EXPORT_LIBRARY=" + QFile::encodeName(library),
                         "VELLORA_EXPORT_FOLDER=" + QFile::encodeName(folder),
                         "VELLORA_EXPORT_OUTPUT=" + QByteArray::number(output),
                         "VELLORA_EXPORT_STEP=" + QByteArray::number(step),
                         "VELLORA_EXPORT_SCRATCH=" + QFile::encodeName(scratch)},
                        scratch);
}

} // namespace

// Run only as the child of the tests below.
TEST(ExportWriteChild, DISABLED_RunsOneExport)
{
    const QString library = qEnvironmentVariable("VELLORA_EXPORT_LIBRARY");
    if (library.isEmpty())
        GTEST_SKIP();
    LibraryStore store(library);
    store.start();
    LibrarySheet* sheet = store.sheets().value(0);
    ASSERT_NE(sheet, nullptr);
    // The store's own writes are done before the steps are counted: each step is the export's.
    store.saveCycle().waitForWrites();
    store.flushMeta();
    const int step = qEnvironmentVariableIntValue("VELLORA_EXPORT_STEP");
    killAtStepNumber(step);
    const QList<Alert> alerts = exportInto(Output(qEnvironmentVariableIntValue("VELLORA_EXPORT_OUTPUT")),
                                           store, *sheet, qEnvironmentVariable("VELLORA_EXPORT_FOLDER"));
    FaultPoint::setHook(nullptr);
    for (const Alert& alert : alerts)
        EXPECT_FALSE(alert.warning) << alert.message.toStdString();
    if (step == 0) {
        QFile steps(QDir(qEnvironmentVariable("VELLORA_EXPORT_SCRATCH")).filePath(QStringLiteral("steps")));
        ASSERT_TRUE(steps.open(QIODevice::WriteOnly));
        steps.write(QByteArray::number(stepsTaken().load()));
    }
}

namespace {

class ExportKilled : public ExportWrite, public ::testing::WithParamInterface<int> {
protected:
    QString childLog() const
    {
        return QString::fromUtf8(bytesOf(scratch.filePath(QStringLiteral("child.log"))));
    }

    QTemporaryDir targetDir{QDir::tempPath() + QStringLiteral("/vellora-export-killed-XXXXXX")};
    QTemporaryDir scratch{QDir::tempPath() + QStringLiteral("/vellora-export-scratch-XXXXXX")};
};

// Killed at the first write into the new file, halfway through, with the file complete but not
// yet in place, and just after: the earlier file stays whole up to the last step, and then the
// new one is there whole. Nothing is ever left beside it.
TEST_P(ExportKilled, AtAnyStepTheFileIsTheEarlierOneOrTheWholeNewOne)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    const Case& row = cases[GetParam()];
    const QString target = targetDir.filePath(QString::fromUtf8(row.file));
    const QByteArray earlier = exportEarlier(row.output, QString::fromUtf8(row.file), targetDir.path());
    ASSERT_FALSE(earlier.isEmpty());

    // A run to the end counts the steps: every write into the new file, the file complete, and
    // the file in place.
    const int counted = runChild(libraryDir.path(), targetDir.path(), int(row.output), 0, scratch.path());
    ASSERT_TRUE(WIFEXITED(counted) && WEXITSTATUS(counted) == 0) << childLog().toStdString();
    const int steps = bytesOf(scratch.filePath(QStringLiteral("steps"))).toInt();
    ASSERT_GE(steps, 3) << childLog().toStdString();
    ASSERT_TRUE(holdsNewerText(row.output, target));
    ASSERT_TRUE(QFile::remove(target));
    {
        QFile restored(target);
        ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
        restored.write(earlier);
    }

    for (const int step : {1, steps / 2, steps - 1, steps}) {
        SCOPED_TRACE("killed at step " + std::to_string(step) + " of " + std::to_string(steps));
        const int status =
            runChild(libraryDir.path(), targetDir.path(), int(row.output), step, scratch.path());
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << childLog().toStdString();
        if (step < steps) {
            EXPECT_EQ(bytesOf(target), earlier) << "the earlier file changed";
        } else {
            EXPECT_NE(bytesOf(target), earlier);
            EXPECT_TRUE(holdsNewerText(row.output, target)) << "the new file is cut";
        }
        EXPECT_EQ(filesIn(targetDir.path()), QStringList{QString::fromUtf8(row.file)})
            << "a file was left beside it";
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, ExportKilled, ::testing::Range(0, int(std::size(cases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : std::string(cases[info.param].name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             }
                             return name;
                         });

} // namespace
