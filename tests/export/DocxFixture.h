/*
 * Gives the DOCX tests a book with known contents, a temporary library holding its pictures, and a
 * way to run outside programs on the written file. SetUp stores the pictures first, because the
 * chapters refer to them by relative path and they are read when writeBook exports the book. A
 * test then usually saves the bytes into the output folder and passes the path to run().
 * GoogleTest builds a new fixture for each test, so no files are shared between tests.
 */
#pragma once

#include "ExportTestFiles.h"

#include "export/DocxBook.h"
#include "export/DocxPackage.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The fixture book of the DOCX tests, written into a temporary library, and the outside programs
// that read the result back.
class DocxFixture : public ::testing::Test {
protected:
    // The names are chosen to be awkward: a hidden folder, a space, and an upper-case extension.
    // The chapter text writes the space as %20, so the exporter must decode it to find the file.
    void SetUp() override
    {
        ASSERT_TRUE(library.isValid());
        folder = library.filePath(QStringLiteral("Kniha"));
        ExportTestFiles::writeFile(folder + "/.obrazky/mapa kraje.png",
                                   ExportTestFiles::imageBytes(920, 400));
        ExportTestFiles::writeFile(folder + "/foto.JPG", ExportTestFiles::imageBytes(300, 200, "JPEG"));
    }

    // Other tests count what is in here: three notes, two local pictures and one web picture, one
    // table, one bullet list and one quotation. A change to the text has to be carried over to
    // those counts.
    Exporter::BookSpec fixtureBook() const
    {
        Exporter::BookSpec book;
        book.title = QStringLiteral("Příliš žluťoučký kůň");
        book.author = QStringLiteral("Božena Němcová");
        book.pageBreaks = true;
        Colophon colophon;
        colophon.year = 2026;
        colophon.publisher = QStringLiteral("Nakladatelství Úsvit");
        colophon.place = QStringLiteral("Brno");
        colophon.isbn = QStringLiteral("978-80-7203-717-9");
        book.colophon = colophon;
        const Exporter::ImageBase base{folder, library.path()};
        book.chapters = {
            {QStringLiteral("První kapitola"),
             QStringLiteral(
                 "# První kapitola\n\nŠťastný **tučný** a *kurzíva* text s [odkazem](https://example.com)"
                 " a poznámkou[^a]. Druhá poznámka[^b].\n\n- jablko\n- hruška\n\n"
                 "> Citát z knihy.\n\n![Mapa](.obrazky/mapa%20kraje.png)\n\n"
                 "| Položka | Cena |\n|:--|--:|\n| Chléb | 35 Kč |\n| Máslo | 60 Kč |\n\n"
                 "[^a]: Poznámka jedna.\n[^b]: Poznámka dvě."),
             base},
            {QStringLiteral("Druhá kapitola"),
             QStringLiteral("# Druhá kapitola\n\nÚdolí řeky[^c] a fotka ![Foto](foto.JPG) a "
                            "![web](https://example.com/a.png).\n\n[^c]: Poznámka tři."),
             base},
        };
        return book;
    }

    QByteArray writeBook(const Exporter::BookSpec& book, bool titlePage = true) const
    {
        QString error;
        // A failure is recorded with its message but does not stop the test, since a fatal
        // assertion cannot be used in a function that returns a value. The caller gets empty bytes
        // and stops at its own check.
        const std::optional<QByteArray> bytes = Exporter::docxBook(book, titlePage, &error);
        EXPECT_TRUE(bytes) << qPrintable(error);
        return bytes.value_or(QByteArray());
    }

    QString saved(const QByteArray& bytes, const QString& name = QStringLiteral("kniha.docx")) const
    {
        const QString path = output.filePath(name);
        ExportTestFiles::writeFile(path, bytes);
        return path;
    }

    // The standard output of a program, or none when it is not installed or fails.
    static std::optional<QString> run(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder = QString(), int timeoutMs = 120000)
    {
        // A missing program returns quietly, so the caller may skip. A program that fails or runs
        // out of time also records a test failure, so a caller that then skips is still reported
        // as failed.
        if (QStandardPaths::findExecutable(program).isEmpty())
            return std::nullopt;
        QProcess process;
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        process.start(program, arguments);
        if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0) {
            ADD_FAILURE() << qPrintable(program) << ": " << process.readAllStandardError().toStdString();
            return std::nullopt;
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Both folders are deleted with the fixture, so a path from saved() is good only while the
    // test runs.
    QTemporaryDir library;
    QTemporaryDir output;
    QString folder;
};
