#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "assistant/ClaudeClient.h"
#include "assistant/widgets/AssistantModelPicker.h"
#include "assistant/widgets/AssistantPanel.h"
#include "assistant/widgets/RequestField.h"
#include "commands/widgets/FindReplaceView.h"
#include "inspector/widgets/DashboardView.h"
#include "navigation/widgets/BoardView.h"
#include "navigation/widgets/ListHeaderView.h"
#include "navigation/widgets/SmartGroupEditor.h"
#include "publishing/widgets/PublishTargetEditor.h"
#include "research/widgets/ResearchPanel.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/EmptyStateView.h"
#include "style/widgets/StylePanel.h"
#include "app/widgets/SettingsWindow.h"
#include "app/widgets/TourView.h"
#include "editor/widgets/FindBar.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/ThemeEditorView.h"
#include "export/EpubValidator.h"
#include "export/ExportStyle.h"
#include "export/widgets/BookExportDialog.h"
#include "export/widgets/ExportStylesWindow.h"
#include "goals/Journal.h"
#include "goals/widgets/GroupGoalEditor.h"
#include "goals/widgets/SprintSetupView.h"
#include "goals/widgets/StatsView.h"
#include "locking/widgets/ChangeLockPasswordView.h"
#include "navigation/BoardLogic.h"
#include "shell/CommandTable.h"
#include "system/widgets/QuickCapturePanel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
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

// The window sizes a writer works in: a laptop's screen and a small one.
const QSize roomy(1360, 850);
const QSize small(1024, 700);

// Names and titles as long as writers give them.
const QString longGroup = QStringLiteral("Román o dlouhém názvu, který se do záhlaví ani na nástěnku nevejde");

// Scroll bars across: content wider than the area that shows it.
QStringList sidewaysScrolling(QWidget* root)
{
    QStringList found;
    for (const QScrollBar* bar : root->findChildren<QScrollBar*>()) {
        if (bar->orientation() == Qt::Horizontal && bar->isVisibleTo(root) && bar->maximum() > 0)
            found << QString::fromLatin1(bar->parentWidget()->parentWidget()->metaObject()->className());
    }
    return found;
}

// Labels drawn one-line with "…" where they have too little room: the drawn text fits.
QStringList overflowingElisions(QWidget* root)
{
    QStringList found;
    for (const ElidedLabel* label : root->findChildren<ElidedLabel*>()) {
        if (!label->isVisibleTo(root))
            continue;
        const int drawn = label->fontMetrics().horizontalAdvance(label->shownText());
        if (drawn > visibleRoom(label).width() + 1)
            found << label->text();
    }
    return found;
}

// Whether the ink of a label's one line lies inside the label: the accents of capitals
// included.
bool inkFits(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QRect contents = label->contentsRect();
    const int baseline = contents.top() + (contents.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(label->text()).translated(0, baseline);
    return ink.top() >= 0 && ink.bottom() <= label->height();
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
    MainWindow window(*state, appServices);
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

// The find bar open with a match and a replacement: in the main editor at the smallest window,
// and in the secondary pane beside it at the window's default size.
TEST_P(LayoutRoomTest, TheFindBarGivesEveryTextItsRoomInTheMainEditorAndTheSecondaryPane)
{
    for (const bool secondary : {false, true}) {
        SCOPED_TRACE(secondary ? "secondary pane" : "main editor");
        if (secondary)
            state->setSecondarySheetID(sheetIn(QStringLiteral("Román"), QStringLiteral("# Vedle\n\nKapitola.\n"))->id());
        MainWindow window(*state, appServices);
        const QSize size = secondary ? QSize(1320, 840) : QSize(1024, 700);
        window.resize(size);
        window.show();
        QTest::qWait(400);
        int open = 0;
        for (MarkdownEditor* editor : window.findChildren<MarkdownEditor*>()) {
            if (!editor->isVisible())
                continue;
            FindBar* bar = editor->findBar();
            bar->open();
            bar->findField()->setText(QStringLiteral("kapitola"));
            bar->findNext();
            bar->replaceField()->setText(QStringLiteral("díl"));
            EXPECT_FALSE(bar->countText().isEmpty());
            EXPECT_GE(bar->findField()->width(), 50);
            EXPECT_LE(bar->width(), editor->width());
            ++open;
        }
        EXPECT_EQ(open, secondary ? 2 : 1);
        check(&window, QStringLiteral("find bar"), size);
    }
}

TEST_P(LayoutRoomTest, DialogsAndWindowsGiveEveryTextItsRoom)
{
    {
        SettingsWindow settings(*state, appServices);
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

TEST_P(LayoutRoomTest, ALongGroupNameStaysInTheListHeaderAndOnTheBoard)
{
    for (int i = 1; i <= 3; ++i)
        sheetIn(longGroup, QStringLiteral("# Kapitola %1\n\nText kapitoly.\n").arg(i));
    state->setSidebar(SidebarItem::group(longGroup));
    for (const QSize& size : {roomy, small}) {
        SCOPED_TRACE(size.width());
        MainWindow window(*state, appServices);
        check(&window, QStringLiteral("sheet list of a long group"), size);
        auto* header = window.findChild<ListHeaderView*>();
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(overflowingElisions(&window).isEmpty()) << overflowingElisions(&window).join(u'\n').toStdString();
        // The whole name is still the title, shortened only where it is drawn.
        EXPECT_EQ(header->titleLabel()->text(), longGroup);

        state->setShowBoard(true);
        check(&window, QStringLiteral("board of a long group"), size);
        auto* board = window.findChild<BoardView*>();
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(sidewaysScrolling(board).isEmpty()) << sidewaysScrolling(board).join(u' ').toStdString();
        EXPECT_EQ(visibleRoom(board->backButton()).width(), board->backButton()->width());
        state->setShowBoard(false);
    }
}

TEST_P(LayoutRoomTest, TheInspectorsTabsAndOverviewFitANarrowColumn)
{
    // A link to a sheet that does not exist yet, with a title longer than any column.
    type(sheet, sheet->content() + QStringLiteral("\nViz [[Dlouhý název listu, který ještě neexistuje a do "
                                                  "sloupce přehledu se nikdy nevejde celý]].\n"));
    // Changed on two devices: the banner over the editor has to fit beside the inspector too.
    sheet->setHasConflict(true);
    for (const QSize& size : {roomy, small}) {
        SCOPED_TRACE(size.width());
        MainWindow window(*state, appServices);
        state->setShowDashboard(true);
        state->setInspectorTab(DashboardView::overviewTab);
        check(&window, QStringLiteral("overview with a long missing link"), size);
        auto* dashboard = window.findChild<DashboardView*>();
        ASSERT_NE(dashboard, nullptr);
        QList<QToolButton*> tabs;
        for (QToolButton* button : dashboard->findChildren<QToolButton*>()) {
            if (button->isCheckable() && button->isVisibleTo(dashboard))
                tabs << button;
        }
        ASSERT_GE(tabs.size(), 2);
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            EXPECT_GE(tabs[i]->width() + 1, tabs[i]->sizeHint().width()) << tabs[i]->text().toStdString();
            for (qsizetype j = i + 1; j < tabs.size(); ++j)
                EXPECT_FALSE(tabs[i]->geometry().intersects(tabs[j]->geometry()))
                    << tabs[i]->text().toStdString() << " / " << tabs[j]->text().toStdString();
        }
        EXPECT_TRUE(overflowingElisions(&window).isEmpty()) << overflowingElisions(&window).join(u'\n').toStdString();
        EXPECT_TRUE(sidewaysScrolling(dashboard).isEmpty());
    }
}

TEST_P(LayoutRoomTest, SectionHeadingsKeepTheAccentsOfTheirCapitals)
{
    MainWindow window(*state, appServices);
    state->setShowDashboard(true);
    state->setInspectorTab(DashboardView::overviewTab);
    check(&window, QStringLiteral("overview headings"), small);
    int headings = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (!label->isVisibleTo(&window) || text.isEmpty() || text != text.toUpper() || !text.contains(QRegularExpression(QStringLiteral("\\p{Lu}"))))
            continue;
        ++headings;
        EXPECT_TRUE(inkFits(label)) << text.toStdString();
    }
    EXPECT_GT(headings, 0);
    // The style panel's count of findings.
    StylePanel style;
    QLabel* findings = style.findingsHeader();
    findings->setText(QStringLiteral("NÁLEZY (26)"));
    style.resize(300, 600);
    style.show();
    QTest::qWait(50);
    EXPECT_TRUE(inkFits(findings));
}

TEST_P(LayoutRoomTest, DialogsGrowForTheirMessagesAndFitLongNames)
{
    for (const QSize& size : {roomy, small}) {
        SCOPED_TRACE(size.width());
        // A smart group's group picker among long group paths: Czech at the wider size, Slovak at
        // the smaller one were too wide.
        for (int i = 0; i < 3; ++i)
            sheetIn(longGroup + QStringLiteral("/") + longGroup.left(40 + i), QStringLiteral("# Text\n"));
        {
            SmartGroupEditor editor(*state, LibraryStore::SmartGroup{});
            check(&editor, QStringLiteral("smart group editor"));
            EXPECT_TRUE(sidewaysScrolling(&editor).isEmpty()) << sidewaysScrolling(&editor).join(u' ').toStdString();
            EXPECT_LE(editor.groupPicker()->width(), editor.width());
        }
        {
            // A refusal three lines long under the blog's fields.
            PublishTargetEditor blog(PublishTarget{}, [](const PublishTarget&) {});
            blog.show();
            blog.statusLabel()->setText(QStringLiteral("⚠ Web odmítl přihlášení: uživatel nebo heslo aplikace "
                                                       "neplatí. Zkontrolujte je ve WordPressu v Uživatelé → "
                                                       "Profil a zadejte nové heslo aplikace, pak to zkuste znovu."));
            blog.statusLabel()->show();
            check(&blog, QStringLiteral("blog editor with a refusal"));
            for (const QLineEdit* field : {blog.nameField(), blog.addressField(), blog.userField()})
                EXPECT_GE(field->height(), field->sizeHint().height());
        }
        {
            ResearchPanel research(*state);
            QDialog* clip = research.webClipDialog();
            research.errorLabel()->setText(QStringLiteral("Stránku se nepodařilo stáhnout: server odpověděl "
                                                          "chybou 503 (služba je dočasně nedostupná). Zkuste "
                                                          "to znovu za chvíli."));
            research.errorLabel()->show();
            check(clip, QStringLiteral("web clip with an error"));
        }
    }
}

TEST_P(LayoutRoomTest, LibraryFindNamesAQueryThatFindsNothingInFull)
{
    for (const QSize& size : {roomy, small}) {
        SCOPED_TRACE(size.width());
        MainWindow window(*state, appServices);
        state->setShowFindReplace(true);
        state->setFindQuery(QStringLiteral("Nenalezitelné"));
        check(&window, QStringLiteral("library find without results"), size);
        auto* find = window.findChild<FindReplaceView*>();
        ASSERT_NE(find, nullptr);
        QTest::qWait(300);
        auto* empty = find->findChild<EmptyStateView*>();
        ASSERT_NE(empty, nullptr);
        check(&window, QStringLiteral("library find without results"), size);
        state->setShowFindReplace(false);
    }
}

TEST_P(LayoutRoomTest, TheAssistantPanelKeepsToItsColumn)
{
    ClaudeClient::rememberKey(QStringLiteral("sk-test"));
    const auto forget = qScopeGuard([] { ClaudeClient::rememberKey(std::nullopt); });
    for (const QSize& size : {roomy, small}) {
        SCOPED_TRACE(size.width());
        MainWindow window(*state, appServices);
        state->setShowDashboard(true);
        state->setInspectorTab(QStringLiteral("asistent"));
        check(&window, QStringLiteral("assistant"), size);
        auto* panel = window.findChild<AssistantPanel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(sidewaysScrolling(panel).isEmpty());
        EXPECT_LE(panel->widget()->width(), panel->viewport()->width());
        // The model's whole name where the column is wide enough for it.
        auto* picker = panel->findChild<AssistantModelPicker*>();
        ASSERT_NE(picker, nullptr);
        const int nameWidth = picker->fontMetrics().horizontalAdvance(picker->currentText());
        EXPECT_GT(picker->width(), nameWidth) << picker->currentText().toStdString();
        // The request field: one line, then growing to four, no further.
        RequestField* request = panel->customField();
        const int oneLine = request->height();
        EXPECT_EQ(request->shownLines(), 1);
        request->setText(QStringLiteral("první\ndruhý\ntřetí"));
        EXPECT_EQ(request->shownLines(), 3);
        EXPECT_GT(request->height(), oneLine);
        request->setText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        EXPECT_EQ(request->shownLines(), RequestField::mostLines);
        request->clear();
        EXPECT_EQ(request->height(), oneLine);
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
    MainWindow window(*state, appServices);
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
