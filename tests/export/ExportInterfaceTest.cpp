/*
 * Drives the book export dialog, the styles window, the export menu and the word-count pill over a
 * fixture library, and checks the Czech text they show, the controls they enable and the settings
 * they leave behind. The fixture copies the runner's services before a test and puts the copy back
 * afterwards, so a test can install a panel of its own that records what it sees and returns no
 * path. Settings are one shared object too, and teardown removes the listed keys from it. The book
 * dialog opens its panel from the event loop, so a test that starts such an export must process
 * events before it looks at the outcome.
 */
#include "support/LibraryFixture.h"

#include "export/BookExportLogic.h"
#include "export/ExportStylesLogic.h"
#include "export/widgets/BookExportDialog.h"
#include "export/widgets/ExportMenu.h"
#include "export/widgets/ExportRunner.h"
#include "export/widgets/ExportStylePicker.h"
#include "export/widgets/ExportStylesWindow.h"
#include "library/LibrarySheet.h"
#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"
#include "workspace/WordCountPillText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The dialogs' settings start from their defaults; the interface is Czech.
class ExportInterface : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        // The services are reached by reference, so the copy has to be taken before a test
        // replaces a panel. Without it, a lambda that refers to a finished test's locals would
        // stay installed.
        saved = ExportRunner::services();
        // The strings expected below are Czech, plural forms and the decimal comma included, so
        // the language is fixed here and not left to the machine.
        Settings::instance().setValue(InterfaceLanguage::settingsKey(), QStringList{QStringLiteral("cs")});
    }
    void TearDown() override
    {
        ExportRunner::services() = saved;
        Settings& settings = Settings::instance();
        // The keys ending in "Kniha" belong to that group. A test that exports another group has
        // to add its keys here, or its values may reach the next test.
        for (const char* key :
             {"bookFormat", "bookNormostrana", "bookPageBreaks", "bookSubgroups", "bookAuthor", "exportStyle",
              "exportStyles", "colophon:Kniha", "ebook:Kniha", "print:Kniha"})
            settings.remove(QString::fromLatin1(key));
        settings.remove(InterfaceLanguage::settingsKey());
    }

    // Adds a sheet headed by its file name, then replaces its statistics. The totals a test
    // expects thus come from `words` and not from the one short line of text, and the order
    // matters: the statistics are set once the sheet exists.
    LibrarySheet* chapter(const QString& relPath, int words)
    {
        LibrarySheet* sheet =
            addSheet(relPath, QStringLiteral("# ") + QFileInfo(relPath).baseName() + "\n\nText.\n");
        TextStats stats;
        stats.words = words;
        sheet->setTextStats(stats);
        return sheet;
    }

    ExportRunner::Services saved;
};

TEST_F(ExportInterface, EmptyOrSealedGroupOffersNoExport)
{
    // The empty pass has to come first, because the sheet added in the second pass stays in the
    // store.
    for (bool sealedSheet : {false, true}) {
        SCOPED_TRACE(sealedSheet ? "all sealed" : "empty");
        // The sheet has 40 words, yet the header must still say 0 sheets and 0 words: a sealed
        // sheet is left out of the count altogether.
        if (sealedSheet)
            chapter(QStringLiteral("Kniha/Tajné.md"), 40)->setSealed(true);
        BookExportDialog dialog(*store, QStringLiteral("Kniha"));
        EXPECT_EQ(dialog.contentsHeader()->text(), QStringLiteral("Obsah – 0 listů, 0 slov"));
        EXPECT_FALSE(dialog.exportButton()->isEnabled());
    }
}

TEST_F(ExportInterface, TitleFallsBackToTheGroupNameAndChaptersFollowTheSubgroupToggle)
{
    chapter(QStringLiteral("Kniha/Díl 1/Jedna.md"), 100);
    chapter(QStringLiteral("Kniha/Díl 1/Část/Dvě.md"), 20);
    store->setGroupPaths(
        {QStringLiteral("Kniha"), QStringLiteral("Kniha/Díl 1"), QStringLiteral("Kniha/Díl 1/Část")});
    BookExportDialog dialog(*store, QStringLiteral("Kniha/Díl 1"));
    // With no title given, the last part of the group's path is used: "Kniha/Díl 1" gives "Díl 1".
    EXPECT_EQ(dialog.titleField()->text(), QStringLiteral("Díl 1"));
    EXPECT_EQ(dialog.contentsHeader()->text(), QStringLiteral("Obsah – 2 listy, 120 slov"));
    // setChecked emits toggled but not clicked, so the recount and the stored setting can't hang
    // on clicked alone. With subgroups the total is 100 + 20 = 120 words; without them only the
    // sheet directly in "Díl 1" is left, with 100.
    dialog.subgroupsBox()->setChecked(false);
    EXPECT_EQ(dialog.contentsHeader()->text(), QStringLiteral("Obsah – 1 list, 100 slov"));
    EXPECT_FALSE(Settings::instance().boolValue(QStringLiteral("bookSubgroups")));

    // A title of nothing but spaces counts as missing and falls back to the group's name. One with
    // text in it is kept as typed, outer spaces included, so trimming may decide the case but must
    // not change the value.
    BookExportLogic::State blank;
    blank.title = QStringLiteral("   ");
    EXPECT_EQ(BookExportLogic::book(*store, blank, QStringLiteral("Kniha/Díl 1"), {}).title,
              QStringLiteral("Díl 1"));
    blank.title = QStringLiteral(" Název ");
    EXPECT_EQ(BookExportLogic::book(*store, blank, QStringLiteral("Kniha/Díl 1"), {}).title,
              QStringLiteral(" Název "));
}

namespace {
// A global, since qInstallMessageHandler takes a plain function pointer and a capturing lambda
// would not fit.
QStringList caughtWarnings;
// While this is installed it stands in for the usual handler: warnings are collected, other
// messages are dropped and none are printed.
void catchWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        caughtWarnings << message;
}
} // namespace

// A book without a cover reads no picture: opening the dialog opens no file of no name.
TEST_F(ExportInterface, ADialogWithoutACoverOpensNoFile)
{
    chapter(QStringLiteral("Kniha/Jedna.md"), 10);
    caughtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchWarning);
    {
        // The inner block ends the dialog's life before the old handler returns, so warnings given
        // while it is destroyed are caught as well.
        BookExportDialog dialog(*store, QStringLiteral("Kniha"));
        dialog.show();
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    // Qt names QFSFileEngine when asked to open a file with an empty name. The filter keeps
    // unrelated warnings, such as those of the display platform, from failing the test.
    EXPECT_TRUE(caughtWarnings.filter(QStringLiteral("QFSFileEngine")).isEmpty())
        << caughtWarnings.join('\n').toStdString();
}

TEST_F(ExportInterface, ControlsFollowTheFormat)
{
    struct Row {
        const char* format;
        bool normostrana;
        // The braces in the rows fill Controls in the order its fields are declared, so reordering
        // those fields changes what the rows expect.
        BookExportLogic::Controls expected;
    };
    // Normostrana changes the outcome for docx and pdf, which each have a row with it and one
    // without. The name "nic" matches no format and must give the same controls as plain docx, so
    // an unknown stored format still leaves a usable dialog.
    const QList<Row> rows = {
        {"docx", false, {true, true, false, false}},       {"docx", true, {true, false, false, false}},
        {"pdf", false, {true, true, false, true}},         {"pdf", true, {true, false, false, false}},
        {"epub", true, {false, true, true, false}},        {"html", false, {false, true, false, false}},
        {"markdown", false, {false, false, false, false}}, {"nic", false, {true, true, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.format) + (row.normostrana ? " normostrana" : ""));
        const BookExportLogic::Controls c =
            BookExportLogic::controls(QString::fromLatin1(row.format), row.normostrana);
        EXPECT_EQ(c.pageOptions, row.expected.pageOptions);
        EXPECT_EQ(c.stylePicker, row.expected.stylePicker);
        EXPECT_EQ(c.ebookSection, row.expected.ebookSection);
        EXPECT_EQ(c.printSection, row.expected.printSection);
    }
    chapter(QStringLiteral("Kniha/Jedna.md"), 1);
    BookExportDialog dialog(*store, QStringLiteral("Kniha"));
    // isVisible is false for a child of a hidden window, so the section checks below mean
    // something only once the dialog is shown.
    dialog.show();
    dialog.formatBox()->setCurrentIndex(dialog.formatBox()->findData(QStringLiteral("epub")));
    // A change of index made in code doesn't emit activated, which Qt keeps for a choice by the
    // user, so the test emits it by hand.
    emit dialog.formatBox()->activated(dialog.formatBox()->currentIndex());
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("bookFormat")), QStringLiteral("epub"));
    EXPECT_TRUE(dialog.ebookSection()->isVisible());
    EXPECT_FALSE(dialog.printSection()->isVisible());
    EXPECT_FALSE(dialog.pageBreaksBox()->isEnabled());
    // findData gives -1 for a missing entry: plain text is in the export menu for a sheet but is
    // not offered for a book.
    EXPECT_EQ(dialog.formatBox()->findData(QStringLiteral("text")), -1);
}

TEST_F(ExportInterface, ExportStoresTheGroupValuesAndStartsOnceTheDialogHasGone)
{
    chapter(QStringLiteral("Kniha/Jedna.md"), 10);
    int panels = 0;
    // Starts as true, so a panel that never opens can't satisfy the check that the dialog has
    // gone.
    bool dialogVisible = true;
    Exporter::BookSpec seen;
    QWidget window;
    // The panel below reads the dialog after it has closed, so the object must still be alive
    // then. It is a child of `window`, which deletes it at the latest when the test ends.
    auto* dialog = new BookExportDialog(*store, QStringLiteral("Kniha"), &window);
    ExportRunner::services().savePanel = [&](QWidget*, const QString&,
                                             Exporter::Kind) -> std::optional<QString> {
        ++panels;
        dialogVisible = dialog->isVisible();
        // No path is chosen, and the group's values checked below must be stored all the same.
        return std::nullopt;
    };
    Settings::instance().setValue(QStringLiteral("bookFormat"), QStringLiteral("pdf"));
    dialog->show();
    dialog->colophonBox()->setChecked(true);
    dialog->printBox()->setChecked(true);
    dialog->startExport();
    // startExport opens no panel itself. The call waits for the event loop, which gives the dialog
    // time to disappear first.
    EXPECT_EQ(panels, 0);
    QApplication::processEvents();
    EXPECT_EQ(panels, 1);
    EXPECT_FALSE(dialogVisible);
    EXPECT_TRUE(Colophon::load(QStringLiteral("Kniha")));
    EXPECT_TRUE(Settings::instance().isStored(QStringLiteral("print:Kniha")));
    // The e-book's values are stored as well, though the test touched nothing in that section.
    EXPECT_TRUE(Settings::instance().isStored(QStringLiteral("ebook:Kniha")));

    // Reopened, the toggles come back on; exporting with the colophon off removes it.
    BookExportDialog again(*store, QStringLiteral("Kniha"));
    EXPECT_TRUE(again.colophonBox()->isChecked());
    EXPECT_TRUE(again.printBox()->isChecked());
    again.colophonBox()->setChecked(false);
    again.startExport();
    QApplication::processEvents();
    EXPECT_FALSE(Colophon::load(QStringLiteral("Kniha")));
}

TEST_F(ExportInterface, DuplicatingAndRemovingStylesKeepsTheStoredListAndTheExportStyle)
{
    ExportStylesWindow window;
    window.select(QStringLiteral("kniha"));
    EXPECT_FALSE(window.removeButton()->isEnabled());
    EXPECT_FALSE(window.nameField()->isEnabled());
    EXPECT_EQ(window.usedNote()->text(), QStringLiteral("Tento styl se používá pro export."));
    window.duplicate();
    // A value taken before the rename below: its name goes stale with the edit, but its id stays
    // the same and can still be compared.
    const ExportStyle copy = window.selected();
    EXPECT_EQ(copy.name, QStringLiteral("Kniha (vlastní)"));
    EXPECT_FALSE(copy.builtin);
    EXPECT_TRUE(window.nameField()->isEnabled());
    EXPECT_EQ(ExportStyle::custom().size(), 1);

    // Made before the rename, so finding the new name in its list shows that it follows changes
    // and doesn't read the styles just once.
    ExportStylePicker picker;
    window.edit([](ExportStyle& s) { s.name = QStringLiteral("Můj"); });
    EXPECT_EQ(ExportStyle::custom().first().name, QStringLiteral("Můj"));
    EXPECT_GE(picker.comboBox()->findText(QStringLiteral("Můj")), 0);

    // click does nothing on a disabled button, so this also needs the button to be enabled for a
    // style not yet in use.
    window.useButton()->click();
    EXPECT_EQ(ExportStyle::current().id, copy.id);
    EXPECT_FALSE(window.useButton()->isEnabled());
    // The style being removed is the one used for export, so the setting must return to "kniha"
    // along with the selection and not keep the id of a style that is gone.
    window.remove();
    EXPECT_TRUE(ExportStyle::custom().isEmpty());
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("exportStyle")), QStringLiteral("kniha"));
    EXPECT_EQ(window.selection(), QStringLiteral("kniha"));
}

// The note under a built-in style points to the button by the button's own picture: every
// character it shows is one the note's font draws, and the picture is there to draw.
TEST_F(ExportInterface, BuiltinStyleNoteShowsTheNewStyleButtonsPicture)
{
    ExportStylesWindow window;
    window.select(QStringLiteral("kniha"));
    QTextBrowser* note = window.builtinNote();
    // The window is never shown, so isVisible would be false here. isVisibleTo asks whether the
    // note would show if the window did.
    ASSERT_TRUE(note->isVisibleTo(&window));
    QTextDocument* shown = note->document();
    const QString plain = shown->toPlainText();
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Vestavěný styl nejde měnit. Tlačítkem ")))
        << qPrintable(plain);
    const QFontMetrics metrics(note->font());
    for (const QChar c : plain) {
        // This character holds the place of an inline picture in the plain text, so the font needs
        // no glyph for it.
        if (c != QChar::ObjectReplacementCharacter)
            EXPECT_TRUE(metrics.inFont(c)) << "U+" << QString::number(c.unicode(), 16).toStdString();
    }
    int pictures = 0;
    for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            ++pictures;
            // A picture name the document can't resolve gives a null image, whose size is 0 × 0,
            // so the size check also proves that the picture exists.
            const QImage image = shown
                                     ->resource(QTextDocument::ImageResource,
                                                QUrl(it.fragment().charFormat().toImageFormat().name()))
                                     .value<QImage>();
            EXPECT_EQ(image.size(), QSize(16, 16));
        }
    }
    EXPECT_EQ(pictures, 1);
    // The note's text stays readable while the form is disabled for a built-in style.
    EXPECT_TRUE(note->viewport()->isEnabled());
}

TEST_F(ExportInterface, StyleLabelsAndPreviewPageSizes)
{
    EXPECT_EQ(ExportStylesLogic::fontSizeLabel(12), QStringLiteral("Velikost 12 b."));
    // A whole size is written without decimals, a half with the Czech comma.
    EXPECT_EQ(ExportStylesLogic::fontSizeLabel(10.5), QStringLiteral("Velikost 10,5 b."));
    EXPECT_EQ(ExportStylesLogic::headingScaleLabel(0.9), QStringLiteral("Velikost 90 %"));
    EXPECT_EQ(ExportStylesLogic::marginLabel(21), QStringLiteral("Okraje 21 mm"));
    ExportStyle style = ExportStyle::builtins().first();
    style.margin = 21;
    struct Row {
        const char* paper;
        const char* size;
    };
    // The sizes are in points, 72 to the inch: A4 is 210 mm wide, and 210 / 25.4 × 72 = 595.3
    // gives 595. A3 is not among the offered papers and must fall back to the A4 page.
    for (const Row& row : {Row{"A4", "width:595pt;height:842pt"}, Row{"A5", "width:420pt;height:595pt"},
                           Row{"B5", "width:499pt;height:709pt"}, Row{"Letter", "width:612pt;height:792pt"},
                           Row{"A3", "width:595pt;height:842pt"}}) {
        SCOPED_TRACE(row.paper);
        style.paper = QString::fromLatin1(row.paper);
        EXPECT_TRUE(ExportStylesLogic::pageRules(style, 700).contains(QString::fromLatin1(row.size)));
    }
    style.paper = QStringLiteral("A4");
    const QString rules = ExportStylesLogic::pageRules(style, 700);
    // A margin of 21 mm is 59.5 pt and 59 is expected, not 60. The 29 below is half of 59 with the
    // fraction dropped.
    EXPECT_TRUE(rules.contains(QStringLiteral("padding:59pt"))) << qPrintable(rules);
    EXPECT_TRUE(rules.contains(QStringLiteral("bottom:29pt")));
    EXPECT_TRUE(rules.contains(QStringLiteral("zoom:0.832")));
    // The zoom does not shrink in proportion to the second argument: a seventh of 0.832 would be
    // about 0.119, but 0.200 is expected.
    EXPECT_TRUE(ExportStylesLogic::pageRules(style, 100).contains(QStringLiteral("zoom:0.200")));
}

TEST_F(ExportInterface, ExportMenuListsItsEntriesAndSavesTheSheetBeforeTheWebExport)
{
    LibrarySheet* sheet = store->newSheet(QStringLiteral("Kniha"), QStringLiteral("# List\n\nStarý text.\n"));
    ASSERT_TRUE(sheet);
    ExportMenu menu(*store);
    menu.setSheet(sheet);
    QStringList titles;
    for (QAction* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("—") : action->text());
    // The order matters beyond looks, since an entry is triggered by its index further down and
    // the separator takes index 7.
    EXPECT_EQ(titles,
              (QStringList{"Word (.docx)…", "PDF…", "E-kniha (.epub)…", "Webová stránka (.html)…",
                           "Markdown (.md)…", "Prostý text (.txt)…", "Normostrana (PDF)…", "—", "Tisk…",
                           "Kopírovat formátovaný text", "Markdown pro web (Hugo, Jekyll, Astro)…",
                           "Word pro redakci (změny a komentáře)…"}));

    sheet->setContent(QStringLiteral("# List\n\nNový text.\n"));
    QString onDisk;
    // The file is read at the moment the panel opens. Finding the new text there proves that the
    // sheet was saved before the user is asked for a folder, not at some later point.
    ExportRunner::services().folderPanel = [&](QWidget*) -> std::optional<QString> {
        onDisk = QString::fromUtf8(readFile(sheet->relPath()));
        return std::nullopt;
    };
    // Index 10, counting from 0 with the separator, is the Markdown export for the web.
    menu.actions().at(10)->trigger();
    EXPECT_TRUE(onDisk.contains(QStringLiteral("Nový text."))) << qPrintable(onDisk);
}

TEST_F(ExportInterface, PillCountsInCzechPluralsAndFillsTheRingByTheGoal)
{
    // Czech has three forms: one for 1, one for 2 to 4, and one for 0 and for 5 upwards.
    EXPECT_EQ(WordCountPillText::words(1), QStringLiteral("1 slovo"));
    EXPECT_EQ(WordCountPillText::words(3), QStringLiteral("3 slova"));
    EXPECT_EQ(WordCountPillText::words(0), QStringLiteral("0 slov"));
    EXPECT_EQ(WordCountPillText::words(5), QStringLiteral("5 slov"));
    EXPECT_EQ(WordCountPillText::chars(12), QStringLiteral("12 zn."));
    LibrarySheet* sheet = addSheet(QStringLiteral("List.md"));
    // Without a goal there is no value at all, which is not the same as a ring at 0.
    EXPECT_FALSE(WordCountPillText::ringValue(*sheet));
    TextStats stats;
    stats.words = 250;
    stats.chars = 1500;
    sheet->setTextStats(stats);
    sheet->setGoalKind(GoalKind::words);
    sheet->setGoalTarget(1000);
    EXPECT_DOUBLE_EQ(*WordCountPillText::ringValue(*sheet), 0.25);
    sheet->setGoalTarget(0);
    // A target of 0 must not divide by zero: the result is that of a target of 1, 250 / 1 = 250.
    // It also shows that the value is not capped at a full ring.
    EXPECT_DOUBLE_EQ(*WordCountPillText::ringValue(*sheet), 250.0);
    sheet->setGoalKind(GoalKind::chars);
    sheet->setGoalTarget(3000);
    // The goal's kind picks the count that is measured: 1500 characters of 3000 give 0.5, and the
    // 250 words no longer matter.
    EXPECT_DOUBLE_EQ(*WordCountPillText::ringValue(*sheet), 0.5);
}

} // namespace

// Tab moves on from every field of the book dialog, the e-book's blurb and the colophon's
// lines included: every control is reached going forwards, and no field takes a tab character.
TEST_F(ExportInterface, TabReachesEveryControlOfTheBookDialogAndTypesNoTab)
{
    chapter(QStringLiteral("Kniha/Jedna.md"), 1);
    // Two formats, because the e-book and print sections are not shown together and their fields
    // need a pass each.
    for (const char* format : {"epub", "pdf"}) {
        SCOPED_TRACE(format);
        BookExportDialog dialog(*store, QStringLiteral("Kniha"));
        dialog.show();
        dialog.activateWindow();
        // Keyboard focus needs an active window; without one, focusWidget below could be null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.formatBox()->setCurrentIndex(dialog.formatBox()->findData(QString::fromLatin1(format)));
        emit dialog.formatBox()->activated(dialog.formatBox()->currentIndex());
        // A click toggles, so a box that is already on is left alone; clicking it would hide the
        // very fields the test wants.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            // The colophon's own fields show once it is asked for.
            if (box->isVisible() && !box->isChecked() && box->text().contains(QStringLiteral("Tiráž")))
                box->click();
        }
        // Gathered after the colophon is opened, so that its fields are included. The bit test
        // also accepts StrongFocus and WheelFocus, which contain TabFocus. A widget with a focus
        // proxy is passed over because its focus goes to the proxy.
        QList<QWidget*> reachable;
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) &&
                !control->focusProxy())
                reachable << control;
        }
        ASSERT_FALSE(reachable.isEmpty());
        dialog.formatBox()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited;
        // The bound ends the loop even when a field swallows Tab and keeps the focus; the controls
        // behind it then show up as not visited. Four times the count leaves room for stops that
        // are not on the list.
        for (int i = 0; i < 4 * reachable.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            if (!visited.contains(focused))
                visited << focused;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        for (QWidget* control : std::as_const(reachable)) {
            EXPECT_TRUE(visited.contains(control))
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " "
                << control->accessibleName().toStdString();
        }
        // QPlainTextEdit types a tab character unless tabChangesFocus is set, so a field that
        // lacks the setting would hold one by now.
        for (QPlainTextEdit* field : dialog.findChildren<QPlainTextEdit*>())
            EXPECT_FALSE(field->toPlainText().contains(u'\t'));
    }
}
