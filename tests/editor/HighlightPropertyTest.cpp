/*
 * Tests with random texts and edits that restyling a limited range gives the same look as
 * restyling everything. Generator produces Markdown and small edits from a seed, and Document
 * plays the part of the editor by keeping text, formats and authorship in step. After an edit the
 * highlighter gets the new text with a description of the change, its partial result is applied to
 * the Document, and the whole is compared with a fresh full restyle. That full result is never
 * applied, so a mistake in one step is not covered up before the next.
 */
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "editor/MarkdownHighlighter.h"

// Restyling only the work range after each edit must leave the text looking exactly as a
// restyle of the whole text would: the editor keeps the styling outside the work range as it
// was, moved along with the text.
namespace {

using Highlighter = MarkdownHighlighter;

// The second comparison looks at the properties alone, so two formats that differ just in their
// type still count as the same.
bool sameFormat(const QTextFormat& a, const QTextFormat& b)
{
    return a == b || a.properties() == b.properties();
}

// What the editor keeps between restyles: a format per unit, a paragraph format at each
// paragraph start, and the authorship marks, all moving with the text.
struct Document {
    // The three vectors have one entry per UTF-16 unit of the text, so their size must stay equal
    // to text.size(); a position in one is a position in all.
    QString text;
    std::vector<QTextCharFormat> formats;
    std::vector<std::optional<QTextBlockFormat>> paragraphs;
    std::vector<QString> authors;

    // Needs position + removed to lie within the text. Inserted units start with an empty format
    // and no paragraph format, so a work range that misses them shows up as a difference.
    void replace(int position, int removed, const QString& inserted, const QString& author)
    {
        text.replace(position, removed, inserted);
        formats.erase(formats.begin() + position, formats.begin() + position + removed);
        formats.insert(formats.begin() + position, inserted.size(), QTextCharFormat());
        paragraphs.erase(paragraphs.begin() + position, paragraphs.begin() + position + removed);
        paragraphs.insert(paragraphs.begin() + position, inserted.size(), std::nullopt);
        authors.erase(authors.begin() + position, authors.begin() + position + removed);
        authors.insert(authors.begin() + position, inserted.size(), author);
    }

    void apply(const Highlighter::Result& result)
    {
        for (const auto& run : result.runs)
            std::fill_n(formats.begin() + run.location, run.length, run.format);
        // Old paragraph starts inside the range are cleared before the new ones are set; otherwise
        // a paragraph joined to the one before would leave its format behind. Outside the range
        // the entries stay.
        std::fill_n(paragraphs.begin() + result.range.location, result.range.length, std::nullopt);
        for (const auto& paragraph : result.paragraphs)
            paragraphs[paragraph.location] = paragraph.format;
    }

    // Joins neighbouring units with the same author into one run and skips those without: "",
    // "ai", "ai", "paste" becomes {1, 2, "ai"} and {3, 1, "paste"}.
    QList<Highlighter::AuthorRun> authorRuns() const
    {
        QList<Highlighter::AuthorRun> runs;
        for (int i = 0; i < int(authors.size()); ++i) {
            if (authors[i].isEmpty())
                continue;
            if (!runs.isEmpty() && runs.last().location + runs.last().length == i &&
                runs.last().kind == authors[i])
                ++runs.last().length;
            else
                runs.append({i, 1, authors[i]});
        }
        return runs;
    }
};

// All choices come from one seeded generator, so a seed named in a failure can be run again with
// the same texts and edits.
struct Generator {
    QRandomGenerator random;

    explicit Generator(quint32 seed) : random(seed) {}

    // Gives 0 to n - 1.
    int below(int n) { return int(random.bounded(n)); }
    template <typename T> const T& pick(const QList<T>& list) { return list[below(int(list.size()))]; }

    QString words(int count)
    {
        // Mixes inline markup with plain words, forms of the two entity names, and link targets
        // both with and without the K that makes a target exist in this test.
        static const QStringList vocabulary = {"slovo",
                                               "Karla",
                                               "Brně",
                                               "**tučně**",
                                               "*kurzíva*",
                                               "_jinak_",
                                               "`kód`",
                                               "[[Kapitola]]",
                                               "[[Nový|alias]]",
                                               "[web](https://a.cz)",
                                               "![obr](o.png)",
                                               "~~pryč~~",
                                               "tu[^1]",
                                               "a",
                                               "jméno_s_podtržítky",
                                               "text",
                                               "Ahoj",
                                               "—",
                                               "svět"};
        QStringList out;
        for (int i = 0; i < count; ++i)
            out.append(pick(vocabulary));
        return out.join(' ');
    }

    // Eleven of the 40 draws give a special block, the other 29 a plain paragraph of 8 to 27
    // words. Plain text must prevail, or few edits could be restyled locally.
    QString block()
    {
        switch (below(40)) {
        case 0:
            return QString(1 + below(6), '#') + ' ' + words(3);
        case 1:
            return "- " + words(5) + "\n1. " + words(4);
        case 2:
            return "> " + words(6);
        case 3:
            return "| Jméno | Věk |\n|---|:-:|\n| " + words(1) + " | 3 |";
        case 4:
            return "```\n" + words(4) + "\nkód **x** [[Ne]]\n```";
        case 5:
            return "```python\n" + words(3) + "\n```";
        case 6:
            return words(3) + " {>> delší\nkomentář na " + words(2) + "\nřádcích <<} " + words(2);
        case 7:
            return "";
        case 8:
            return "---";
        case 9:
            return "[^1]: " + words(4);
        case 10:
            return QString(QChar(0xE000));
        default:
            return words(8 + below(20));
        }
    }

    // The minimum is approximate: two units are counted per block for the separator, though a
    // third of the texts use a single line break. The 2 also lets the loop advance on an empty
    // block.
    QString text(int minimum)
    {
        QStringList blocks;
        if (below(2) == 0)
            blocks.append("---\ntitle: Kniha\ntags: [a, b]\n---");
        int length = 0;
        while (length < minimum) {
            blocks.append(block());
            length += int(blocks.last().size()) + 2;
        }
        return blocks.join(below(3) == 0 ? "\n" : "\n\n");
    }

    // About two thirds of the tokens come from the plain list; the others can open or close
    // fences, comments, tables and front matter and so change the look of text far away.
    QString token()
    {
        static const QStringList tokens = {
            "a",        " ",     "\n",  "\n\n", "*",         "**",   "_",  "`",      "```",
            "```\n",    "{>>",   "<<}", "# ",   "#",         "> ",   "- ", "|",      "| a | b |\n|---|---|",
            "---",      "---\n", "[[",  "]]",   "[[Karla]]", "[^2]", "~~", "slovo ", "\n```\n",
            "\n{>> x\n"};
        static const QStringList plain = {"a", " ", "slovo ", "\n", "*", "# ", "[[", "|", "ě"};
        if (below(40) == 0)
            return QString(QChar(0xE000));
        return below(3) == 0 ? pick(tokens) : pick(plain);
    }
};

struct Edit {
    int position;
    int removed;
    QString inserted;
};

// The text must not be empty, since positions are drawn below its length. Five draws in eight fall
// to the default and insert without removing anything.
Edit randomEdit(Generator& g, const QString& text)
{
    const int length = int(text.size());
    switch (g.below(8)) {
    case 0: { // take away a mark that spans paragraphs, or a line break
        static const QStringList marks = {"```", "{>>", "<<}", "---", "\n", "# ", "|"};
        const QString mark = g.pick(marks);
        // The search runs from a random place to the end, so the mark may not be found; then a
        // single unit is removed instead.
        const qsizetype found = text.indexOf(mark, g.below(length));
        if (found >= 0)
            return {int(found), int(mark.size()), {}};
        return {g.below(length), 1, {}};
    }
    case 1: {
        const int position = g.below(length);
        // Removes 1 to 12 units, cut off at the end of the text: at position 95 of 100 at most 5.
        return {position, std::min(1 + g.below(12), length - position), {}};
    }
    case 2: {
        const int position = g.below(length);
        return {position, std::min(g.below(4), length - position), g.token()};
    }
    default:
        // One more than the length is allowed here, so that text can also be appended at the very
        // end.
        return {g.below(length + 1), 0, g.token()};
    }
}

// A failed ASSERT leaves just this function; the caller has to look at HasFatalFailure() itself.
void expectSameAsFullRestyle(const Document& doc, const Highlighter::Result& full, const QString& context)
{
    std::vector<std::optional<QTextBlockFormat>> fullParagraphs(doc.text.size());
    for (const auto& paragraph : full.paragraphs)
        fullParagraphs[paragraph.location] = paragraph.format;
    for (const auto& run : full.runs) {
        for (int i = run.location; i < run.location + run.length; ++i) {
            ASSERT_TRUE(sameFormat(doc.formats[i], run.format))
                << context.toStdString() << "\nformat differs at " << i << " in «"
                << doc.text.mid(std::max(0, i - 40), 80).toStdString() << "»";
        }
    }
    // A paragraph starts at 0 and after a line break: in "a\n\nb" at 0, 2 and 3. A break at the
    // very end starts none, because no unit follows that could hold a format.
    for (int i = 0; i < int(doc.text.size()); ++i) {
        if (i != 0 && doc.text[i - 1] != u'\n')
            continue;
        ASSERT_TRUE(fullParagraphs[i].has_value());
        ASSERT_TRUE(doc.paragraphs[i].has_value() && sameFormat(*doc.paragraphs[i], *fullParagraphs[i]))
            << context.toStdString() << "\nparagraph differs at " << i << " «"
            << doc.text.mid(i, 60).toStdString() << "»";
    }
}

TEST(HighlightPropertyTest, WorkRangeRestyleEqualsFullRestyleAfterRandomEdits)
{
    Highlighter::Services services;
    services.linkExists = [](const QString& target) { return target.startsWith(u'K'); };
    services.entities = [] {
        return QList<Highlighter::EntityPattern>{
            {QRegularExpression(R"(\bKarl(a|em)?\b)", QRegularExpression::UseUnicodePropertiesOption),
             EntityKind::character, "Karel"},
            {QRegularExpression(R"(\bBrn(o|ě)\b)", QRegularExpression::UseUnicodePropertiesOption),
             EntityKind::place, "Brno"}};
    };
    int localRestyles = 0, edits = 0;
    for (quint32 seed = 1; seed <= 16; ++seed) {
        Generator g(seed);
        EditorStyle style;
        // The style varies with the seed: seed 12, for example, has book layout and hyphenation
        // but no authorship.
        style.bookLayout = seed % 2 == 0;
        style.showAuthorship = seed % 3 != 0;
        style.hyphenate = seed % 4 == 0;
        const Highlighter highlighter(style, services);

        Document doc;
        doc.replace(0, 0, g.text(21000 + g.below(6000)), {});
        for (int i = 0; i < 6; ++i) {
            // The 200 units kept free at the end leave room for the longest run of 169.
            const int at = g.below(int(doc.text.size()) - 200);
            std::fill_n(doc.authors.begin() + at, 20 + g.below(150), i % 2 ? "ai" : "paste");
        }
        // The full restyle at the beginning is the state the partial ones build on; without it the
        // text outside the first work range would have no styling at all.
        doc.apply(highlighter.highlight(doc.text, std::nullopt, doc.authorRuns()));

        for (int step = 0; step < 30; ++step) {
            const Edit edit = randomEdit(g, doc.text);
            // Has to be read before the replacement, since the highlighter is told the removed
            // text but is given only the new one.
            const QString removed = doc.text.mid(edit.position, edit.removed);
            doc.replace(edit.position, edit.removed, edit.inserted, g.below(5) == 0 ? "paste" : QString());
            const TextEdit reported{edit.position, int(edit.inserted.size()), removed};
            const Highlighter::Result part = highlighter.highlight(doc.text, reported, doc.authorRuns());
            doc.apply(part);
            ++edits;
            // A range as long as the text is a full restyle and proves nothing about local ones.
            if (part.range.length < doc.text.size())
                ++localRestyles;
            const QString context =
                QString("seed %1, step %2: at %3 removed «%4» inserted «%5», work range %6+%7")
                    .arg(seed)
                    .arg(step)
                    .arg(edit.position)
                    .arg(removed, edit.inserted)
                    .arg(part.range.location)
                    .arg(part.range.length);
            expectSameAsFullRestyle(doc, highlighter.highlight(doc.text, std::nullopt, doc.authorRuns()),
                                    context);
            if (HasFatalFailure())
                return;
        }
    }
    // The property says little unless most edits really were restyled locally.
    EXPECT_GT(localRestyles, edits / 3);
}

} // namespace
