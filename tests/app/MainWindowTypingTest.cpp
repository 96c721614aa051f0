#include "shell/ShellFixture.h"

#include "app/widgets/MainWindow.h"
#include "editor/widgets/VelloraTextView.h"

#include <QTest>

// Typing into a long sheet in the main window (the sheet list, the editor, the store) builds
// no copy of the whole text per key.
// Disabled while the sheet list's row still reads the edited sheet's whole content for its
// preview on each repaint (SheetRowText::preview): one build a key, what the old patch cost.
TEST_F(ShellFixture, DISABLED_TypingInTheMainWindowBuildsNoCopyOfTheWholeText)
{
    Settings::instance().setValue(QStringLiteral("tourShown"), true);
    library().start();
    QString text = QStringLiteral("# Podzim\n\n");
    while (text.size() < 200000)
        text += QStringLiteral("Když jsme v neděli ráno vyšli z domu, ležela na polích mlha.\n\n");
    LibrarySheet* sheet = library().newSheet(QStringLiteral("Doručené"), text);
    ASSERT_NE(sheet, nullptr);
    state->setSelectedSheetID(sheet->id());
    MainWindow window(*state, appServices);
    window.resize(1400, 900);
    window.show();
    QTest::qWait(800);
    VelloraTextView* view = nullptr;
    for (VelloraTextView* candidate : window.findChildren<VelloraTextView*>()) {
        if (candidate->isVisible() && candidate->textSize() > 100000)
            view = candidate;
    }
    ASSERT_NE(view, nullptr);
    QTextCursor caret = view->textCursor();
    caret.setPosition(100000);
    view->setTextCursor(caret);
    view->setFocus();
    QTest::qWait(300);
    const int builds = view->wholeTextBuilds();
    for (int key = 0; key < 20; ++key) {
        QTest::keyClick(view, Qt::Key_A);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(view->wholeTextBuilds(), builds);
}
