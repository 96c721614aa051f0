#pragma once

#include "library/LibraryStore.h"
#include "library/SaveCycle.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A library folder on disk with its hidden folder and a store on it.
class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".vellora")));
        store = std::make_unique<LibraryStore>(dir.path());
    }

    QString metaPath() const { return dir.filePath(QStringLiteral(".vellora/knihovna.json")); }

    // As another program or a sync tool would: a new file replacing the old one.
    void writeMetaFile(const QByteArray& bytes) const
    {
        QSaveFile file(metaPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        ASSERT_TRUE(file.commit());
    }

    // The file as the store's writes left it: they are waited for first.
    QByteArray metaBytes() const
    {
        if (store)
            store->flushMeta();
        QFile file(metaPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QJsonObject metaJson() const { return QJsonDocument::fromJson(metaBytes()).object(); }

    QJsonObject entryJson(const QString& relPath) const
    {
        return metaJson().value(QStringLiteral("sheets")).toObject().value(relPath).toObject();
    }

    // A sheet listed in the store.
    LibrarySheet* addSheet(const QString& relPath, const QString& text = QStringLiteral("# Text\n"))
    {
        auto* sheet = new LibrarySheet(relPath, text, QDateTime(), QDateTime());
        QList<LibrarySheet*> sheets = store->sheets();
        sheets.append(sheet);
        store->setSheets(sheets);
        return sheet;
    }

    // ----- files of the library, as another program would write them

    QString root() const { return dir.path(); }
    QString path(const QString& relPath) const { return dir.filePath(relPath); }

    // Writes a file in place (same inode), making its folders.
    void writeFile(const QString& relPath, const QByteArray& bytes = "# Text\n") const
    {
        const QString target = path(relPath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The file as the store's writes (of sheets and metadata) left it: they are waited for first.
    QByteArray readFile(const QString& relPath) const
    {
        if (store) {
            store->saveCycle().waitForWrites();
            store->flushMeta();
        }
        QFile file(path(relPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file and folder below a folder with its bytes, hidden ones included.
    static QMap<QString, QByteArray> tree(const QString& folder)
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            files.insert(QDir(folder).relativeFilePath(path),
                         it.fileInfo().isDir() ? QByteArray("<folder>")
                                               : (file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>"));
        }
        return files;
    }

    // Sets a file's modification time, so list order and "changed" checks do not depend on
    // how fast the test runs.
    void setModified(const QString& relPath, const QDateTime& time) const
    {
        QFile file(path(relPath));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // ----- the store

    // Opens the library as the application does at launch.
    void startStore() { store->start(); }

    // A new store on the same folder, as after a restart of the program.
    void restartStore()
    {
        store = std::make_unique<LibraryStore>(dir.path());
        store->start();
    }

    LibrarySheet* sheetAt(const QString& relPath) const
    {
        for (LibrarySheet* sheet : store->sheets()) {
            if (sheet->relPath() == relPath)
                return sheet;
        }
        return nullptr;
    }

    QStringList sheetPaths() const
    {
        QStringList paths;
        for (const LibrarySheet* sheet : store->sheets())
            paths << sheet->relPath();
        return paths;
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-library-XXXXXX")};
    std::unique_ptr<LibraryStore> store;
};
