// Removing a sheet's lock while the library is locked: the menus offer it, the password comes
// first, the confirmation after, and only "Zrušit zámek" writes the sheet as plain text.

#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "app/widgets/VelloraCommands.h"
#include "library/LibraryLock.h"
#include "lock/SheetCrypto.h"
#include "locking/widgets/UnlockView.h"
#include "navigation/widgets/SheetListMenu.h"
#include "platform/KeychainFixture.h"
#include "shell/widgets/TextPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString password = QStringLiteral("heslo123");
const QString sigmaText = QStringLiteral("# Sigma\n\nSIGMA tajný text.\n");

class RemoveLockMenuTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        sheet = sheetIn(QStringLiteral("Volné"), sigmaText);
        ASSERT_TRUE(library().libraryLock().setupLock(password, {}, false));
        library().libraryLock().lock(sheet);
        ASSERT_TRUE(sheet->encrypted());
        state->setSelectedSheetID(sheet->id());
        window = std::make_unique<MainWindow>(*state, appServices);
        window->show();
    }

    // The window goes before the state it shows.
    void TearDown() override
    {
        window.reset();
        DocumentActionsFixture::TearDown();
    }

    // The item of the window's "Text" menu, as the menu shows it.
    QAction* textMenuItem() const
    {
        for (QAction* top : window->menuBar()->actions()) {
            if (!top->menu() || top->text() != QStringLiteral("&Text"))
                continue;
            emit top->menu()->aboutToShow();
            for (QAction* item : top->menu()->actions()) {
                if (item == window->commands()->action(CommandTable::Command::lockSheet))
                    return item;
            }
        }
        return nullptr;
    }

    // Types the password into the dialog the window presents and answers the confirmation
    // that follows with `button`; the confirmation's text, or nothing when none came after
    // the password.
    std::optional<QString> unlockAndAnswer(const QString& button)
    {
        std::optional<QString> asked;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!alert)
                return;
            // Asked only once the key is at hand.
            if (library().isUnlocked())
                asked = alert->text();
            for (QAbstractButton* choice : alert->buttons()) {
                if (choice->text() == button)
                    choice->click();
            }
        });
        answer.start();
        QPointer<UnlockView> dialog;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                dialog = window->findChild<UnlockView*>();
                return dialog && dialog->isVisible();
            },
            5000))
            << "no password dialog";
        if (!dialog)
            return std::nullopt;
        EXPECT_FALSE(asked) << "confirmed before the password";
        dialog->passwordField()->setText(password);
        if (dialog->rememberToggle())
            dialog->rememberToggle()->setChecked(false);
        dialog->unlockButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 20000));
        library().saveCycle().waitForWrites();
        return asked;
    }

    LibrarySheet* sheet = nullptr;
    std::unique_ptr<MainWindow> window;
    MemoryKeychain keychain;
};

TEST_F(RemoveLockMenuTest, BothMenusAskForThePasswordThenConfirmThenWritePlainText)
{
    const QString confirmation = QStringLiteral("Zrušit zámek listu „Sigma“?");

    // The sheet's menu, kept locked at the confirmation.
    library().libraryLock().lockAll();
    ASSERT_TRUE(sheet->sealed());
    {
        const std::unique_ptr<QMenu> menu(SheetListMenu::menu(*state, sheet, nullptr));
        QAction* remove = nullptr;
        for (QAction* item : menu->actions()) {
            if (item->text() == QStringLiteral("Zrušit zámek listu…"))
                remove = item;
        }
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(remove->isEnabled());
        remove->trigger();
    }
    EXPECT_EQ(unlockAndAnswer(QStringLiteral("Ponechat zamčený")), confirmation);
    EXPECT_TRUE(sheet->encrypted());
    EXPECT_TRUE(SheetCrypto::isLocked(fileText(sheet)));

    // The window's "Text" menu, confirmed.
    library().libraryLock().lockAll();
    ASSERT_TRUE(sheet->sealed());
    QAction* remove = textMenuItem();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Zrušit zámek listu…"));
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    EXPECT_EQ(unlockAndAnswer(QStringLiteral("Zrušit zámek")), confirmation);
    EXPECT_FALSE(sheet->encrypted());
    EXPECT_EQ(fileText(sheet), sigmaText);
    EXPECT_EQ(sheet->content(), sigmaText);
}

} // namespace
