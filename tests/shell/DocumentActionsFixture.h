#pragma once

#include "ShellFixture.h"

#include "library/SaveCycle.h"
#include "library/SheetPaths.h"
#include "library/WritingStats.h"

#include <QFile>

// An application state around a started library on disk, with the list's sort setting
// cleared; sheets are made through the store, one second apart, so their creation order is
// their listing order.
class DocumentActionsFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Settings::instance().remove(QStringLiteral("sortBy"));
        library().start();
    }

    void TearDown() override
    {
        Settings::instance().remove(QStringLiteral("sortBy"));
        ShellFixture::TearDown();
    }

    LibrarySheet* sheetIn(const QString& group, const QString& text)
    {
        LibrarySheet* sheet = library().newSheet(group, text);
        EXPECT_NE(sheet, nullptr) << library().errorMessage().value_or(QString()).toStdString();
        Clock::advance(1000);
        return sheet;
    }

    // What the editor does with a keystroke: the new text, then the store's edit entry.
    void type(LibrarySheet* sheet, const QString& text)
    {
        sheet->setContent(text);
        library().contentChanged(sheet);
    }

    // The file as the store's writes left it: they are waited for first.
    QString fileText(const LibrarySheet* sheet) const
    {
        library().saveCycle().waitForWrites();
        QFile file(library().url(sheet->relPath()));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(file.readAll());
    }

    QString fileName(const LibrarySheet* sheet) const { return SheetPaths::fileNameOf(sheet->relPath()); }

    QStringList orderOf(const QString& group) const
    {
        QStringList names;
        for (const LibrarySheet* sheet : library().orderedSheets(group, false))
            names.append(fileName(sheet));
        return names;
    }

    qint64 todaysWords() const { return library().writing().days.value(WritingStats::dayKey(Clock::now())); }

    QString errorText() const { return library().errorMessage().value_or(QString()); }
};
