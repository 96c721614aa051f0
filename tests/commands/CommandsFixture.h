#pragma once

#include "shell/ShellFixture.h"

#include "commands/CommandPaletteItems.h"
#include "commands/SheetFolds.h"

#include <QSet>

// An application state on a temporary library whose sheets live only in memory, and palette
// services that offer every command and record what the menu was asked to run.
class CommandsFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        clearPaletteSettings();
    }

    void TearDown() override
    {
        clearPaletteSettings();
        ShellFixture::TearDown();
    }

    static void clearPaletteSettings()
    {
        for (const char* key :
             {"bookLayout", "justifyText", "hyphenate", "hideMarkup", "highlightLine", "themeWholeWindow",
              "editorTheme", "listDensity", "showOutline", "findCaseSensitive", "findWholeWords"})
            Settings::instance().remove(QString::fromLatin1(key));
    }

    // Every command offered and run through a recorder.
    CommandPaletteItems::Services everything()
    {
        CommandPaletteItems::Services services;
        services.offers = [](CommandTable::Command) { return true; };
        services.run = [this](CommandTable::Command command) { ran.append(command); };
        services.openSettings = [this] { settingsOpened = true; };
        services.hasWindow = [](const QString&) { return true; };
        services.openWindow = [this](const QString& identifier) { openedWindows << identifier; };
        return services;
    }

    // A sheet with its own text, updated `secondsAgo` before the test's present moment.
    LibrarySheet* sheetWith(const QString& relPath, const QString& text, qint64 secondsAgo = 3600)
    {
        LibrarySheet* sheet = addSheet(relPath, secondsAgo);
        sheet->setContent(text);
        return sheet;
    }

    QList<CommandPaletteItems::Item> commands() { return CommandPaletteItems::commands(*state, services); }

    static QStringList ids(const QList<CommandPaletteItems::Item>& items)
    {
        QStringList result;
        for (const CommandPaletteItems::Item& item : items)
            result << item.id;
        return result;
    }

    static const CommandPaletteItems::Item* find(const QList<CommandPaletteItems::Item>& items,
                                                 const QString& id)
    {
        for (const CommandPaletteItems::Item& item : items) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }

    CommandPaletteItems::Services services = everything();
    QList<CommandTable::Command> ran;
    bool settingsOpened = false;
    QStringList openedWindows;
    SheetFolds folds;
};
