#pragma once

#include "library/LibraryStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Metadata texts that cannot be decoded: each one makes the whole file unreadable.
inline const char* const damagedMetaCases[] = {
    R"({"sheets": {"a.md": {"favorite": "true"}}})",
    R"({"sheets": {}, "lock": {"salt": "c2FsdA==", "check": "Y2hlY2s="}})",
    R"({"sheets": {}, "smartGroups": [{"id": "6F1C2A9E-0B7D-4E55-9A4F-3D2C1B0A9E8F"}]})",
    R"({"sheets": {"a.md": {"goalTarget": 12.5}}})",
    R"({"sheets": {}, "groupGoals": {"Román": {"target": null}}})",
    R"({"sheets": null})",
    R"({"groupOrder": {}})",
    R"({"sheets": {"a.md": null}})",
    R"({"sheets": {}, "lockedGroups": ["A", null]})",
    R"({"sheets": {}, "smartGroups": [{"id": "not-a-uuid", "name": "x"}]})",
    R"({"sheets": {}, "publications": {"X": {"Y": {"postID": "1", "date": "2024-01-01"}}}})",
    R"({"sheets": {}, "groupGoals": {"R": {"target": 1e300}}})",
    R"({"sheets": {"a.md": {"aliases": "Jana"}}})",
    R"({"sheets": {}, "groupStyles": {"R": {"icon": 5}}})",
    R"([])",
    "{\"sheets\": {}",
    "",
};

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

    QByteArray metaBytes() const
    {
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

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-library-XXXXXX")};
    std::unique_ptr<LibraryStore> store;
};
