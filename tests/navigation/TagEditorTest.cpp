/*
 * Checks the layout that wraps children into lines, and the tag editor with its chips, input field
 * and suggestions. An edit goes from the editor to the library, which changes the sheet and its
 * file; chips and suggestions then follow the library, also when another sheet changes. The tests
 * therefore read the sheet, the widgets and the file after each step. The layout test uses
 * children of fixed size, so the positions can be worked out by hand.
 */
#include "NavigationFixture.h"

#include "navigation/widgets/FlowLayout.h"
#include "navigation/widgets/TagEditor.h"
#include "platform/FileTags.h"

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

namespace {

class TagEditorTest : public NavigationFixture {
protected:
    // Reads the chips anew on each call, since they change with the sheet's tags.
    static QStringList chipTexts(const TagEditor& editor)
    {
        QStringList texts;
        for (const TagChip* chip : editor.chips())
            texts << chip->text();
        return texts;
    }

    static QStringList suggestionTexts(const TagEditor& editor)
    {
        QStringList texts;
        for (const QToolButton* button : editor.suggestionButtons())
            texts << button->text();
        return texts;
    }
};

// A child of a fixed ideal size.
class Fixed : public QWidget {
public:
    explicit Fixed(QSize size, QWidget* parent) : QWidget(parent), m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

TEST(FlowLayoutTest, WrapsWhenTheNextChildWouldNotFit)
{
    QWidget host;
    auto* flow = new FlowLayout(6, &host);
    // Without a usable width the layout measures with 260. No children means no height.
    EXPECT_EQ(flow->measure(0), QSize(260, 0));
    EXPECT_EQ(flow->measure(200), QSize(200, 0));

    const QList<QSize> sizes{{80, 20}, {114, 20}, {50, 30}, {300, 20}, {10, 20}};
    QList<Fixed*> children;
    for (const QSize& size : sizes) {
        children << new Fixed(size, &host);
        flow->addWidget(children.last());
    }
    host.show();
    // 80 + 6 + 114 ends exactly at 200 and stays; 50 wraps; 300 is alone and overflows.
    EXPECT_EQ(flow->measure(200), QSize(200, 20 + 6 + 30 + 6 + 20 + 6 + 20));
    flow->setGeometry(QRect(10, 5, 200, 200));
    // The area starts at (10, 5). The second child stands at 10 + 80 + 6 = 96. The lines below
    // start at 5 + 20 + 6 = 31, 31 + 30 + 6 = 67 and 67 + 20 + 6 = 93.
    const QList<QPoint> places{{10, 5}, {96, 5}, {10, 31}, {10, 67}, {10, 93}};
    for (int i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children.at(i)->geometry().topLeft(), places.at(i)) << i;
        // The child of width 300 keeps its size although the line is 200 wide.
        EXPECT_EQ(children.at(i)->geometry().size(), sizes.at(i)) << i;
    }
}

TEST_F(TagEditorTest, AddsRemovesAndSuggestsThroughTheStore)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral("Román/b.md"), "# B\n");
    writeFile(QStringLiteral(".Koš/c.md"), "# C\n");
    library().start();
    LibrarySheet* a = sheetAt(QStringLiteral("Román/a.md"));
    LibrarySheet* b = sheetAt(QStringLiteral("Román/b.md"));
    LibrarySheet* c = sheetAt(QStringLiteral(".Koš/c.md"));
    ASSERT_TRUE(a && b && c);
    QStringList many;
    for (int i = 1; i <= 9; ++i)
        many << QStringLiteral("t%1").arg(i);
    // "Děj" is added last but sorts first, so the suggestions below cannot just follow the order
    // of the sheet's tags. With it there are ten tags for eight places.
    library().setTags(b, many << QStringLiteral("Děj"));
    library().setTags(c, {QStringLiteral("jen v koši")});

    TagEditor editor(state->library(), a);
    EXPECT_TRUE(editor.chips().isEmpty());
    // The first eight in sorted order; trashed-only tags are never offered.
    EXPECT_EQ(suggestionTexts(editor),
              (QStringList{"+ Děj", "+ t1", "+ t2", "+ t3", "+ t4", "+ t5", "+ t6", "+ t7"}));

    // The blanks around the word are removed, while its lower-case spelling is kept as typed.
    typeText(editor.field(), QStringLiteral("  děj "));
    QTest::keyClick(editor.field(), Qt::Key_Return);
    EXPECT_EQ(a->tags(), QStringList{QStringLiteral("děj")});
    EXPECT_TRUE(editor.field()->text().isEmpty());
    EXPECT_EQ(chipTexts(editor), QStringList{QStringLiteral("děj")});
    // "Děj" differs only in case: still offered, and choosing it changes nothing.
    EXPECT_EQ(suggestionTexts(editor).first(), QStringLiteral("+ Děj"));
    editor.suggestionButtons().first()->click();
    EXPECT_EQ(a->tags(), QStringList{QStringLiteral("děj")});
    // A tag that differs only in case from one the sheet has is not added again.
    typeText(editor.field(), QStringLiteral("DĚJ"));
    QTest::keyClick(editor.field(), Qt::Key_Return);
    EXPECT_EQ(a->tags(), QStringList{QStringLiteral("děj")});
    // Blank input adds nothing, but the field is still cleared.
    typeText(editor.field(), QStringLiteral(" \t "));
    QTest::keyClick(editor.field(), Qt::Key_Return);
    EXPECT_EQ(a->tags(), QStringList{QStringLiteral("děj")});
    EXPECT_TRUE(editor.field()->text().isEmpty());

    // Adding a suggestion brings the ninth into view.
    QToolButton* t1 = editor.suggestionButtons().at(1);
    EXPECT_EQ(t1->text(), QStringLiteral("+ t1"));
    t1->click();
    EXPECT_EQ(a->tags(), (QStringList{"děj", "t1"}));
    // With t1 used, the eight places hold Děj and t2 to t8.
    EXPECT_EQ(suggestionTexts(editor).last(), QStringLiteral("+ t8"));

    // The file carries the tags in its extended attribute.
    EXPECT_EQ(FileTags::read(dir.filePath(QStringLiteral("Román/a.md"))), (QStringList{"děj", "t1"}));
    const QString getfattr = QStandardPaths::findExecutable(QStringLiteral("getfattr"));
    // The tool may not be installed, in which case this second look at the attribute from outside
    // the program is skipped.
    if (!getfattr.isEmpty()) {
        QProcess process;
        process.start(getfattr, {QStringLiteral("-d"), dir.filePath(QStringLiteral("Román/a.md"))});
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_TRUE(process.readAllStandardOutput().contains("user.xdg.tags="));
    }

    // Removing a chip; another sheet's change shows at once.
    editor.chips().first()->removeButton()->click();
    EXPECT_EQ(a->tags(), QStringList{QStringLiteral("t1")});
    EXPECT_EQ(chipTexts(editor), QStringList{QStringLiteral("t1")});
    // After this, t1 on the edited sheet itself and a tag in the trash are what remains, and
    // neither is offered. The editor is not told of the change; it follows the library.
    library().setTags(b, {});
    EXPECT_TRUE(suggestionTexts(editor).isEmpty());
}

} // namespace
