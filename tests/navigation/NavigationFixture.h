#pragma once

#include "shell/ShellFixture.h"
#include "text/TextTools.h"

#include <QFile>
#include <QTest>
#include <QWidget>

// The shell's fixture with Czech texts, a hidden library folder and the list settings at
// their defaults.
class NavigationFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".vellora")));
        clearListSettings();
        Settings::instance().setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("cs")});
    }

    void TearDown() override
    {
        ShellFixture::TearDown();
        clearListSettings();
    }

    static void clearListSettings()
    {
        for (const char* key : {"sortBy", "statusFilter", "listDensity", "sharedLibrary", "commentAuthor"})
            Settings::instance().remove(QString::fromLatin1(key));
    }

    // A sheet listed in the store only, with its text and statistics.
    LibrarySheet* addSheet(const QString& relPath, const QString& text = {}, qint64 secondsAgo = 3600)
    {
        LibrarySheet* sheet = ShellFixture::addSheet(relPath, secondsAgo);
        if (!text.isNull())
            sheet->setContent(text);
        sheet->setTextStats(TextTools::stats(sheet->content()));
        if (LibrarySheet::isTrashPath(relPath))
            sheet->setTrashed(true);
        return sheet;
    }

    // A sheet file on disk, as another program would leave it.
    void writeFile(const QString& relPath, const QByteArray& bytes = "# Text\n") const
    {
        const QString target = dir.filePath(relPath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Types the text into the widget key by key, letters outside ASCII included.
    static void typeText(QWidget* widget, const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_A, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_A, QString(c), Qt::NoModifier);
        }
    }

    LibrarySheet* sheetAt(const QString& relPath) const
    {
        for (LibrarySheet* sheet : library().sheets()) {
            if (sheet->relPath() == relPath)
                return sheet;
        }
        return nullptr;
    }
};
