/*
 * Marks up a PDF through PdfModel and checks that the marks really are in the file, by opening it
 * with a second model or by reading it with qpdf. A selection is a pair of positions, each a page
 * and a word index, both counted from zero; highlight and addNote act on it and write to the file
 * at once. Each fixture test gets a fresh document in its own temporary folder. Two tests cover a
 * file that cannot be written and one that is no PDF, and the last one checks the wording of
 * counts.
 */
#include "research/PdfModel.h"

#include "research/TextPdf.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A two-page A4 PDF with three lines of text at the top of the first page and one line at
// the top of the second, written at 72 dpi so that painter units are PDF points.
class PdfModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("Studie.pdf"));
        writeTextPdf(file, {{QStringLiteral("První řádek textu"), QStringLiteral("Druhý řádek textu"),
                             QStringLiteral("Třetí řádek textu")},
                            {QStringLiteral("Další strana")}});
    }

    QByteArray bytes() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Gives "page:H:text" for a highlight and "page:N:text" for a note. Kind and text are filled
    // in by one arg call, so a percent sign in the text is not taken for a placeholder.
    static QStringList texts(const PdfModel& model)
    {
        QStringList result;
        for (const PdfModel::Note& note : model.notes())
            result << QStringLiteral("%1:%2:%3").arg(note.page).arg(note.isHighlight ? "H" : "N", note.text);
        return result;
    }

    // Both ends are included, so the last index is the word count less one. The page must have at
    // least one word.
    static PdfModel::Selection wholePage(const PdfModel& model, int page)
    {
        return {{page, 0}, {page, int(model.words(page).size()) - 1}};
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(PdfModelTest, AHighlightOverThreeLinesIsThreeAnnotationsInTheFile)
{
    PdfModel model(file);
    ASSERT_TRUE(model.isOpen());
    ASSERT_EQ(model.pageCount(), 2);
    model.setSelection(wholePage(model, 0));
    // One box per line of text, which is why one highlight call below leaves three annotations.
    ASSERT_EQ(model.selectionLines().size(), 3);
    model.highlight();
    const QStringList expected = {"0:H:První řádek textu", "0:H:Druhý řádek textu", "0:H:Třetí řádek textu"};
    EXPECT_EQ(texts(model), expected);
    // Highlighting uses the selection up, so a second call would have nothing to mark.
    EXPECT_FALSE(model.selection());

    PdfModel reopened(file);
    EXPECT_EQ(texts(reopened), expected);

    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    // Skipped only at this point, so the checks through PdfModel have run even where qpdf is
    // absent.
    if (qpdf.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    // qpdf's object dump: every /Highlight annotation with its contents.
    QProcess process;
    process.start(qpdf, {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), file});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QJsonArray qpdfKey =
        QJsonDocument::fromJson(process.readAllStandardOutput()).object()["qpdf"].toArray();
    // The "qpdf" key holds two entries, a header and then the map of all objects.
    ASSERT_EQ(qpdfKey.size(), 2);
    QStringList contents;
    const QJsonObject objects = qpdfKey[1].toObject();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        // Stream objects have no "value" entry. The lookup then gives an empty object, whose
        // subtype does not match, so they are passed over.
        const QJsonObject value = it.value().toObject()["value"].toObject();
        if (value["/Subtype"].toString() == QLatin1String("/Highlight"))
            contents << value["/Contents"].toString();
    }
    // Objects come in the order of their keys, not of the lines, so the texts are sorted. The "u:"
    // in front is qpdf's mark for a Unicode string.
    contents.sort();
    EXPECT_EQ(contents, (QStringList{"u:Druhý řádek textu", "u:První řádek textu", "u:Třetí řádek textu"}));
}

TEST_F(PdfModelTest, ASelectionAcrossAPageBreakMarksBothPages)
{
    PdfModel model(file);
    // The first page has three lines of three words, so this is index 8, the "textu" of the last
    // line.
    const int lastWord = int(model.words(0).size()) - 1;
    model.setSelection(PdfModel::Selection{{0, lastWord}, {1, 0}});
    model.highlight();
    EXPECT_EQ(texts(model), (QStringList{"0:H:textu", "1:H:Další"}));
}

TEST_F(PdfModelTest, NotesGoNearTheTopRightOrBesideTheSelection)
{
    PdfModel model(file);
    // An empty text adds no note.
    model.addNote(QString());
    EXPECT_TRUE(model.notes().isEmpty());

    model.setCurrentPage(1);
    model.addNote(QStringLiteral("Ověřit"));
    ASSERT_EQ(model.notes().size(), 1);
    const QRectF corner = model.notes()[0].bounds;
    // Without a selection the note goes on the current page, near the top right corner. A4
    // measures about 595 × 842 points, so the place is 595 − 40 = 555 and 842 − 60 = 782, counted
    // from the bottom left.
    EXPECT_NEAR(corner.x(), 555, 0.5);
    EXPECT_NEAR(corner.y(), 782, 0.5);
    EXPECT_NEAR(corner.width(), 20, 0.5);
    EXPECT_EQ(model.notes()[0].page, 1);

    // Words 0 to 2 are the whole first line, so there is a single box to place the note beside.
    model.setSelection(PdfModel::Selection{{0, 0}, {0, 2}});
    const QRectF line = model.selectionLines().first().box;
    model.addNote(QStringLiteral("Tady"));
    PdfModel reopened(file);
    // Listed by page and not by time of adding: "Tady" was added last but is on the first page.
    EXPECT_EQ(texts(reopened), (QStringList{"0:N:Tady", "1:N:Ověřit"}));
    EXPECT_NEAR(reopened.notes()[0].bounds.x(), line.right() + 4, 0.5);
    // The selection's box counts down from the top of the page and the note's bounds count up from
    // the bottom, hence 842 minus the box's lower edge.
    EXPECT_NEAR(reopened.notes()[0].bounds.y(), 842 - line.bottom(), 0.5);
}

TEST_F(PdfModelTest, AFailedWriteLeavesTheFileAndTheListAsTheyWere)
{
    const QByteArray before = bytes();
    // Takes away the right to write but keeps the right to read, so the document opens normally
    // and only the saving fails.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    PdfModel model(file);
    QSignalSpy failed(&model, &PdfModel::failed);
    model.setSelection(wholePage(model, 0));
    model.highlight();
    model.addNote(QStringLiteral("Nic"));
    // One signal for the highlight and one for the note. Neither may stay in the list, as the list
    // has to match the file.
    EXPECT_EQ(failed.size(), 2);
    EXPECT_TRUE(failed.first().first().toString().startsWith(QStringLiteral("Značku do PDF nelze uložit: ")));
    EXPECT_TRUE(model.notes().isEmpty());
    EXPECT_EQ(bytes(), before);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(PdfModelTest, AFileThatIsNoPdfIsAnEmptyDocument)
{
    const QString text = dir.filePath(QStringLiteral("Falešné.pdf"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nic");
    f.close();
    PdfModel model(text);
    EXPECT_FALSE(model.isOpen());
    EXPECT_EQ(model.pageCount(), 0);
    // With no document open, both calls have to do nothing rather than reach for a page that is
    // not there.
    model.highlight();
    model.addNote(QStringLiteral("x"));
    EXPECT_TRUE(model.notes().isEmpty());
}

TEST(PdfCountTest, TheNounAgreesWithTheCount)
{
    // Czech and Slovak have one form for 1, another for 2 to 4 and a third for 0 and for 5 and
    // more; English only sets 1 apart.
    const QList<std::tuple<QString, int, QString>> cases = {
        {"cs", 0, "0 poznámek"}, {"cs", 1, "1 poznámka"}, {"cs", 3, "3 poznámky"}, {"cs", 5, "5 poznámek"},
        {"sk", 0, "0 poznámok"}, {"sk", 4, "4 poznámky"}, {"sk", 5, "5 poznámok"}, {"en", 0, "0 notes"},
        {"en", 1, "1 note"},     {"en", 2, "2 notes"},
    };
    for (const auto& [language, count, text] : cases)
        EXPECT_EQ(PdfModel::countText(count, language), text) << language.toStdString() << count;
}

} // namespace
