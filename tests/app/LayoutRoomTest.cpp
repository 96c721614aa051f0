#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "app/widgets/SettingsWindow.h"
#include "app/widgets/TourView.h"
#include "editor/widgets/ThemeEditorView.h"
#include "export/EpubValidator.h"
#include "export/ExportStyle.h"
#include "export/widgets/BookExportDialog.h"
#include "export/widgets/ExportStylesWindow.h"
#include "goals/Journal.h"
#include "goals/widgets/GroupGoalEditor.h"
#include "goals/widgets/SprintSetupView.h"
#include "goals/widgets/StatsView.h"
#include "lock/widgets/ChangeLockPasswordView.h"
#include "navigation/BoardLogic.h"
#include "shell/CommandTable.h"
#include "system/widgets/QuickCapturePanel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

namespace {

// A text that its layout gives less room than it needs, in the window that shows it.
struct Cut {
    QString text;
    QSize room;
    QSize needed;
};

QString describe(const QList<Cut>& cuts)
{
    QStringList lines;
    for (const Cut& cut : cuts)
        lines << QStringLiteral("„%1“ has %2×%3, needs %4×%5")
                     .arg(cut.text.left(60))
                     .arg(cut.room.width())
                     .arg(cut.room.height())
                     .arg(cut.needed.width())
                     .arg(cut.needed.height());
    return lines.join(u'\n');
}

// The room a widget really has: its own width clipped by every widget it lies in (a scrolled
// strip or a too small column cuts it as surely as its own size does). What a scroll area
// shows further down is only scrolled away, so a viewport clips the width alone.
QSize visibleRoom(const QWidget* widget)
{
    QRect rect = widget->rect();
    bool scrolled = false;
    for (const QWidget* inner = widget; inner->parentWidget() && !inner->isWindow();
         inner = inner->parentWidget()) {
        rect.translate(inner->pos());
        QRect bounds = inner->parentWidget()->rect();
        // Inside a scroll area's viewport, and from there outwards, only the width counts.
        scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(inner->parentWidget()->parentWidget());
        if (scrolled) {
            bounds.setTop(std::min(bounds.top(), rect.top()));
            bounds.setBottom(std::max(bounds.bottom(), rect.bottom()));
        }
        rect &= bounds;
    }
    return rect.size();
}

// The plain labels and buttons shown in `root` whose room is less than their size hint,
// unless they wrap into the height they have. Subclasses that draw their own text elide it
// themselves and are left to their own tests.
QList<Cut> cutTexts(QWidget* root, const QStringList& skipped)
{
    QList<Cut> cuts;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(root) || widget->width() <= 0)
            continue;
        bool inSkipped = false;
        for (const QWidget* outer = widget; outer && !inSkipped; outer = outer->parentWidget())
            inSkipped = skipped.contains(QString::fromLatin1(outer->metaObject()->className()));
        if (inSkipped)
            continue;
        const QString type = QString::fromLatin1(widget->metaObject()->className());
        QString text;
        QSize needed;
        if (type == QLatin1String("QLabel")) {
            auto* label = static_cast<QLabel*>(widget);
            text = label->text();
            if (text.isEmpty() || !label->pixmap().isNull())
                continue;
            needed = label->wordWrap()
                         ? QSize(std::min(label->sizeHint().width(), label->minimumSizeHint().width()),
                                 label->heightForWidth(label->width()))
                         : label->sizeHint();
        } else if (type == QLatin1String("QPushButton") || type == QLatin1String("QToolButton") ||
                   type == QLatin1String("QCheckBox") || type == QLatin1String("QRadioButton")) {
            auto* button = static_cast<QAbstractButton*>(widget);
            text = button->text();
            if (text.isEmpty())
                continue;
            if (auto* tool = qobject_cast<QToolButton*>(widget);
                tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            needed = button->sizeHint();
        } else {
            continue;
        }
        const QSize room = visibleRoom(widget);
        // Nothing of it in view (scrolled away, a folded rail): not shown, so not cut.
        if (room.isEmpty())
            continue;
        // A pixel of rounding is no cut.
        if (room.width() + 1 < needed.width() || room.height() + 1 < needed.height())
            cuts << Cut{text, room, needed};
    }
    return cuts;
}

// Every window, dialog and panel of the program in its default size, in each interface
// language: Czech (the source), Slovak and English, whose translations are the longest of
// some texts.
class LayoutRoomTest : public DocumentActionsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        const QString language = QString::fromLatin1(GetParam());
        if (language != QLatin1String("cs")) {
            translator = std::make_unique<QTranslator>();
            ASSERT_TRUE(
                translator->load(QStringLiteral("vellora_") + language, QStringLiteral(VELLORA_QM_DIR)));
            QCoreApplication::installTranslator(translator.get());
        }
        // Texts as long as a user's: a comment of three lines, a long title, a style message.
        sheet = sheetIn(QStringLiteral("Román"),
                        QStringLiteral("# Kapitola první, ve které se hrdina vydává na dlouhou cestu\n\n"
                                       "Text kapitoly s dostatkem slov, aby náhled na kartě nestačil na "
                                       "jeden řádek a musel se zkrátit někde uprostřed věty.\n"));
        sheetIn(QStringLiteral("Román"), QStringLiteral("# Druhá\n\nKrátký text.\n"));
        state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
        state->setSelectedSheetID(sheet->id());
    }

    void TearDown() override
    {
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
        DocumentActionsFixture::TearDown();
    }

    // Shows the window in its default size and collects what it cuts.
    void check(QWidget* window, const QString& name, const QSize& size = {}, const QStringList& skipped = {})
    {
        if (size.isValid())
            window->resize(size);
        window->show();
        // Rails and sections that slide open finish first.
        QTest::qWait(400);
        const QList<Cut> cuts = cutTexts(window, skipped);
        EXPECT_TRUE(cuts.isEmpty()) << name.toStdString() << " (" << GetParam() << "):\n"
                                    << describe(cuts).toStdString();
    }

    std::unique_ptr<QTranslator> translator;
    LibrarySheet* sheet = nullptr;
};


TEST_P(LayoutRoomTest, TheMainWindowAndItsPanelsGiveEveryTextItsRoom)
{
    MainWindow window(*state);
    state->setShowDashboard(true);
    check(&window, QStringLiteral("main window"), QSize(1320, 840));
    // The inspector's tabs, one after another: notes, style, research, assistant.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check(&window, QStringLiteral("inspector / ") + tabs->tabText(i), QSize(1320, 840));
        }
    }
    state->setShowBoard(true);
    check(&window, QStringLiteral("board"), QSize(1320, 840));
    state->setShowBoard(false);
    state->setSidebar(SidebarItem::group(Journal::group));
    check(&window, QStringLiteral("journal"), QSize(1320, 840));
}

TEST_P(LayoutRoomTest, DialogsAndWindowsGiveEveryTextItsRoom)
{
    {
        SettingsWindow settings(*state);
        for (int i = 0; i < settings.tabs()->count(); ++i) {
            settings.tabs()->setCurrentIndex(i);
            check(&settings, QStringLiteral("settings / ") + settings.tabs()->tabText(i));
        }
    }
    {
        TourView tour;
        for (int page = 0; page < tour.pageCount(); ++page) {
            tour.showPage(page);
            check(&tour, QStringLiteral("tour / %1").arg(page + 1));
        }
    }
    {
        SprintSetupView sprint(*state);
        check(&sprint, QStringLiteral("sprint setup"));
    }
    {
        ThemeEditorView themes;
        check(&themes, QStringLiteral("themes"));
    }
    {
        ExportStylesWindow styles;
        check(&styles, QStringLiteral("export styles"));
    }
    {
        BookExportDialog book(library(), QStringLiteral("Román"));
        check(&book, QStringLiteral("book export"));
    }
    {
        GroupGoalEditor goal(state->library(), QStringLiteral("Román"));
        check(&goal, QStringLiteral("group goal"));
    }
    {
        StatsView stats(state->library());
        check(&stats, QStringLiteral("statistics"));
    }
    {
        QuickCapturePanel capture(state->library());
        check(&capture, QStringLiteral("quick capture"));
    }
    {
        ChangeLockPasswordView password(state->library());
        check(&password, QStringLiteral("lock password"));
    }
}

// What the program names itself follows the interface's language: the journal on the board and
// in its goal, the built-in export styles, the EPUB check's messages, a decimal number in the
// export styles editor; the quick-capture key is written one way in the menu and the settings.
TEST_P(LayoutRoomTest, OwnNamesAndNumbersFollowTheInterfaceLanguage)
{
    const QByteArray language(GetParam());
    const auto pick = [&](const char* cs, const char* sk, const char* en) {
        return QString::fromUtf8(language == "sk" ? sk : language == "en" ? en : cs);
    };
    const QString journal = pick("Deník", "Denník", "Journal");
    EXPECT_EQ(BoardLogic::header(QStringLiteral("Deník"), {}).title, journal);
    {
        GroupGoalEditor goal(state->library(), QStringLiteral("Deník"));
        EXPECT_TRUE(goal.windowTitle().contains(journal)) << goal.windowTitle().toStdString();
    }
    EXPECT_EQ(ExportStyle::builtins().at(1).displayName(),
              pick("Vellora pro nakladatele", "Vellora pre vydavateľa", "Vellora for publishers"));
    EXPECT_EQ(
        EpubValidator::validateBytes({}),
        QStringList{pick("Soubor nejde přečíst.", "Súbor sa nedá prečítať.", "The file cannot be read.")});
    // Czech and Slovak write a decimal comma (English takes its locale from the language setting).
    if (language != "en") {
        ExportStylesWindow styles;
        QStringList numbers;
        for (const QDoubleSpinBox* box : styles.findChildren<QDoubleSpinBox*>()) {
            if (box->decimals() == 2)
                numbers << box->text();
        }
        EXPECT_TRUE(numbers.contains(QStringLiteral("1,55"))) << numbers.join(u' ').toStdString();
    }
    const QString capture = QStringLiteral("Ctrl+Alt+Super+N");
    EXPECT_EQ(CommandTable::shortcutText(CommandTable::Command::quickCapture), capture);
    MainWindow window(*state);
    QStringList written;
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcut() == CommandTable::shortcut(CommandTable::Command::quickCapture))
            written << action->text().section(u'\t', 1);
    }
    ASSERT_FALSE(written.isEmpty());
    for (const QString& text : std::as_const(written))
        EXPECT_EQ(text, capture);
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutRoomTest, ::testing::Values("cs", "sk", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
