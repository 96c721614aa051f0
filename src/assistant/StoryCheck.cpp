/*
 * Prepares what the model is asked about a book and reads back what it answers. bookContext() and
 * mentions() turn chapters and cards into tagged text, the prompt functions refer to that text as
 * standing above them, and the schemas fix the shape that parseIssues(), parseSynopses() and
 * parseCard() expect. locate() then leads a quoted passage back to its place in a text. Field
 * names and category codes occur in prompts, schemas, parsers and the stored form of an issue, so
 * they have to change together. Nothing here keeps state apart from constants built on first use.
 */
#include "assistant/StoryCheck.h"

#include "library/EntityNames.h"
#include "text/FrontMatter.h"
#include "text/WikiLinks.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace StoryCheck {

namespace {

QString escaped(QString value)
{
    // The ampersand goes first; in the other order a quotation mark would become &quot; and then
    // &amp;quot;. Values end up between double quotation marks, so these two characters are the
    // ones replaced.
    return value.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

QString withoutComments(const QString& text)
{
    // The match is lazy and crosses line breaks, so it ends at the nearest closing mark, and a
    // comment never closed stays in the text. One blank before the comment goes with it: "slovo
    // {>>x<<}, dále" becomes "slovo, dále".
    static const QRegularExpression comment(QStringLiteral("[ \\t]?\\{>>[\\s\\S]*?<<\\}"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString result = text;
    return result.remove(comment);
}

// The first `count` user-perceived characters, or the whole text when it is not longer.
std::optional<QString> graphemePrefix(const QString& text, int count)
{
    // An empty result means that no cut is needed. With a count of 900, a text of exactly 900
    // characters ends at its own size and gives nothing, while one of 901 gives its first 900.
    // Counting graphemes keeps a letter and its combining marks together.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (finder.toNextBoundary() >= 0) {
        if (++seen == count)
            return finder.position() < text.size() ? std::optional<QString>(text.left(finder.position()))
                                                   : std::nullopt;
    }
    return std::nullopt;
}

QJsonObject stringType()
{
    return {{"type", "string"}};
}

// Extra properties are forbidden, and the callers list every property as required, so an answer
// that follows the schema has all fields, if need be empty ones.
QJsonObject objectOf(const QStringList& required, const QJsonObject& properties)
{
    return {{"type", "object"},
            {"additionalProperties", false},
            {"required", QJsonArray::fromStringList(required)},
            {"properties", properties}};
}

std::optional<QJsonObject> rootObject(const QString& answer)
{
    // The whole answer has to be one JSON object; blanks around it are tolerated, a sentence
    // before or after it is not.
    const QJsonDocument document = QJsonDocument::fromJson(answer.trimmed().toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

QString textOf(const QJsonObject& object, const char* key, const QString& fallback = QString())
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

std::optional<QStringList> stringsOf(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        // One item that is not text rejects the whole list instead of being dropped. An empty
        // array is a valid empty list, distinct from no result.
        if (!item.isString())
            return std::nullopt;
        list << item.toString();
    }
    return list;
}

// A text folded for comparison without case and diacritics, each folded unit remembering
// the stretch of the original it came from.
struct Folded {
    // Both members have the same length: the unit at an index of text came from the range at that
    // index of origin.
    QString text;
    QList<TextRange> origin;
};

Folded fold(const QString& text)
{
    Folded folded;
    int i = 0;
    while (i < text.size()) {
        // A surrogate pair is taken as one step, so that an origin range never splits it.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString decomposed = text.mid(i, length).normalized(QString::NormalizationForm_D);
        for (const QChar c : decomposed) {
            // "Č" decomposes into "C" and a caron; the caron is dropped and "c" remains, with the
            // one original letter as its origin. A mark stored as a character of its own leaves no
            // unit, so origins may skip positions.
            if (c.isMark())
                continue;
            // Folding can turn one character into several units; all of them get the same origin,
            // which keeps the two lists in step.
            for (const QChar f : QString(c).toCaseFolded()) {
                folded.text += f;
                folded.origin.append({i, length});
            }
        }
        i += length;
    }
    return folded;
}

std::optional<TextRange> foldedFind(const QString& quote, const QString& text)
{
    const QString needle = fold(quote).text;
    // A quote of nothing but combining marks folds to an empty text, which indexOf would find at
    // position 0.
    if (needle.isEmpty())
        return std::nullopt;
    const Folded haystack = fold(text);
    const qsizetype at = haystack.text.indexOf(needle);
    if (at < 0)
        return std::nullopt;
    // The hit is translated back to original positions from its first and last unit. "čas" in "Ten
    // ČAS" is found at folded position 4; the first origin starts at 4 and the last ends at 7,
    // which gives location 4 and length 3.
    const int start = haystack.origin.at(at).location;
    const int end = haystack.origin.at(at + needle.size() - 1).end();
    return TextRange{start, end - start};
}

} // namespace

QString Issue::categoryLabel() const
{
    if (category == QLatin1String("postava"))
        return QCoreApplication::translate("StoryCheck", "Postavy");
    if (category == QLatin1String("cas"))
        return QCoreApplication::translate("StoryCheck", "Čas");
    if (category == QLatin1String("misto"))
        return QCoreApplication::translate("StoryCheck", "Místa");
    if (category == QLatin1String("jmeno"))
        return QCoreApplication::translate("StoryCheck", "Jména");
    // Takes "fakta" and any code not tested above, so an unfamiliar category still gets a label.
    return QCoreApplication::translate("StoryCheck", "Fakta a předměty");
}

QJsonObject Issue::toJson() const
{
    // The keys are those fromJson() reads and continuitySchema() demands, so a stored issue and
    // one from an answer have the same shape.
    return {{"category", category},
            {"chapter", chapter},
            {"quote", quote},
            {"problem", problem},
            {"other_chapter", otherChapter},
            {"other_quote", otherQuote},
            {"suggestion", suggestion}};
}

Issue Issue::fromJson(const QJsonObject& object)
{
    Issue issue;
    // Reading never fails: a field that is missing or not text becomes empty, and the category
    // falls back to "fakta". Deciding whether such an issue is usable is left to the caller, as
    // parseIssues() does with an empty problem.
    issue.category = textOf(object, "category", QStringLiteral("fakta"));
    issue.chapter = textOf(object, "chapter");
    issue.quote = textOf(object, "quote");
    issue.problem = textOf(object, "problem");
    issue.otherChapter = textOf(object, "other_chapter");
    issue.otherQuote = textOf(object, "other_quote");
    issue.suggestion = textOf(object, "suggestion");
    return issue;
}

QString CardDraft::markdown(const QString& kind) const
{
    // Just "misto" selects the headings for a place; any other kind gets those for a character.
    const bool place = kind == QLatin1String("misto");
    // The heading and summary are written even when the summary is empty, unlike the later
    // sections. Each of those begins with a line break of its own, so a blank line separates it
    // from whatever came before, whichever sections are left out.
    QString result = QStringLiteral("## Z textu\n\n") + summary + QLatin1Char('\n');
    if (!appearance.isEmpty())
        result += QStringLiteral("\n**") + (place ? QStringLiteral("Popis") : QStringLiteral("Vzhled")) +
                  QStringLiteral(":** ") + appearance + QLatin1Char('\n');
    if (!traits.isEmpty())
        result += QStringLiteral("\n**") + (place ? QStringLiteral("Atmosféra") : QStringLiteral("Povaha")) +
                  QStringLiteral(":** ") + traits + QLatin1Char('\n');
    const auto list = [&result](const char* heading, const QStringList& items) {
        if (items.isEmpty())
            return;
        QStringList lines;
        for (const QString& item : items)
            lines << QStringLiteral("- ") + item;
        result += QStringLiteral("\n**") + QString::fromUtf8(heading) + QStringLiteral("**\n\n") +
                  lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    };
    list("Vztahy", relationships);
    list("Fakta", facts);
    list("Možné rozpory", contradictions);
    return result;
}

QString bookContext(const QList<Chapter>& chapters, const QList<Card>& cards)
{
    QString context = QStringLiteral("<kniha>\n");
    for (const Chapter& chapter : chapters) {
        // Titles are escaped because they stand in attributes. The body keeps its characters as
        // they are, without front matter and comments, so that a quote copied from it can be found
        // again by plain search.
        context += QStringLiteral("<kapitola nazev=\"") + escaped(chapter.title) + QStringLiteral("\">\n") +
                   withoutComments(FrontMatter::body(chapter.text)).trimmed() +
                   QStringLiteral("\n</kapitola>\n");
    }
    context += QStringLiteral("</kniha>\n");
    // Without cards the card section is left out altogether, not sent empty.
    if (cards.isEmpty())
        return context;
    context += QStringLiteral("<kartoteka>\n");
    for (const Card& card : cards) {
        context += QStringLiteral("<karta jmeno=\"") + escaped(card.name) + QStringLiteral("\" druh=\"") +
                   card.kind + QLatin1Char('"');
        if (!card.aliases.isEmpty())
            context += QStringLiteral(" tvary=\"") + escaped(card.aliases.join(QStringLiteral(", "))) +
                       QLatin1Char('"');
        context +=
            QStringLiteral(">\n") + FrontMatter::body(card.text).trimmed() + QStringLiteral("\n</karta>\n");
    }
    return context + QStringLiteral("</kartoteka>\n");
}

QString mentions(const QString& name, const QStringList& aliases, const QList<Chapter>& chapters, int limit)
{
    // Collects the paragraphs that mention a name, in chapter order, as excerpts for cardPrompt().
    // A name without usable patterns gives an empty string, while a valid search with no hit still
    // returns the outer element with nothing in it.
    const QStringList patterns = EntityNames::patterns(name, aliases);
    if (patterns.isEmpty())
        return {};
    const QRegularExpression expression = EntityNames::mentionPattern(patterns);
    if (!expression.isValid())
        return {};
    QString output = QStringLiteral("<uryvky>\n");
    int count = 0;
    for (const Chapter& chapter : chapters) {
        // Positions below refer to this stripped text, not to the chapter's original text.
        const QString text = withoutComments(FrontMatter::body(chapter.text));
        std::optional<TextRange> lastParagraph;
        QRegularExpressionMatchIterator it = expression.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const int start =
                int(text.lastIndexOf(QLatin1Char('\n'), std::max<qsizetype>(match.capturedStart() - 1, 0)));
            // A paragraph is one line here. In "Ab\nJan šel\n" the match "Jan" starts at 3, the
            // search backwards from 2 finds the break at 2, and the paragraph starts at 3. The
            // test for a match at 0 is needed because the search then looks at position 0 itself,
            // which belongs to the match.
            const int from = match.capturedStart() == 0 || start < 0 ? 0 : start + 1;
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), match.capturedEnd());
            // The closing line break is included, so in the same example the range ends at 11; the
            // trimming below removes it again.
            const int to = lineEnd < 0 ? int(text.size()) : int(lineEnd) + 1;
            const TextRange paragraph{from, to - from};
            // Matches come in text order, so comparing with the previous paragraph is enough to
            // output a line once even if it names the character several times.
            if (paragraph == lastParagraph)
                continue;
            QString excerpt = text.mid(paragraph.location, paragraph.length).trimmed();
            if (const std::optional<QString> cut = graphemePrefix(excerpt, 900))
                excerpt = *cut + QStringLiteral("…");
            output += QStringLiteral("<uryvek kapitola=\"") + escaped(chapter.title) + QStringLiteral("\">") +
                      excerpt + QStringLiteral("</uryvek>\n");
            // The count runs across all chapters, so early ones can use up the limit. It is tested
            // after an excerpt is added and therefore presumes a limit of at least 1.
            if (++count >= limit)
                return output + QStringLiteral("</uryvky>\n");
            lastParagraph = paragraph;
        }
    }
    return output + QStringLiteral("</uryvky>\n");
}

QString systemPrompt()
{
    // The demand for quotes copied character by character serves locate(), whose first attempt is
    // an exact search.
    return QStringLiteral("Jsi pečlivý český redaktor beletrie v aplikaci Vellora. Čteš celý vellora knihy a "
                          "pomáháš autorovi s "
                          "návazností. Odpovídáš česky a věcně. Citace z textu přepisuješ přesně, znak po "
                          "znaku, aby je šlo v textu "
                          "najít.");
}

QString continuityPrompt()
{
    // The category codes listed here must equal the enum in continuitySchema() and the codes
    // categoryLabel() tests. The book has to come ahead of this prompt, since the text speaks of
    // the book above. An empty list is asked for when nothing is found, which parseIssues() keeps
    // apart from an unreadable answer.
    return QStringList{
        QStringLiteral("Projdi celou knihu výše a najdi rozpory v návaznosti:"),
        QStringLiteral("– postavy: vzhled (barva očí a vlasů, výška), věk, povolání, vztahy, kdo co ví,"),
        QStringLiteral("– čas: dny v týdnu, roční období, denní doba, stáří a data, pořadí událostí,"),
        QStringLiteral("– místa: kde se postava nachází, cesty a vzdálenosti, popis míst,"),
        QStringLiteral("– fakta a předměty: kdo co má, co se už stalo, čísla,"),
        QStringLiteral("– jména: různé psaní téhož jména nebo záměna postav."),
        QStringLiteral(
            "Opři se i o kartotéku, pokud je uvedená. Nehlas stylistiku, gramatiku ani vkus – jen věcné "
            "rozpory, které by čtenář postřehl. Uváděj jen skutečné rozpory doložené textem, ne domněnky."),
        QStringLiteral("U každého rozporu vrať: category (postava, cas, misto, fakta, jmeno), chapter = "
                       "název kapitoly s "
                       "problematickým místem, quote = přesná citace toho místa (souvislý úsek nejvýš 15 "
                       "slov, znak po znaku), "
                       "problem = stručný popis rozporu, other_chapter a other_quote = místo, se kterým je v "
                       "rozporu (přesná "
                       "citace; prázdné, pokud jde o rozpor s kartotékou), suggestion = jak text sjednotit. "
                       "Seřaď podle pořadí "
                       "kapitol. Když žádný rozpor nenajdeš, vrať prázdný seznam."),
    }
        .join(QLatin1Char('\n'));
}

QString synopsisPrompt()
{
    // The exact title is demanded because it is all that ties a returned synopsis to its chapter.
    return QStringLiteral("Ke každé kapitole knihy výše napiš synopsi pro nástěnku: jednu až dvě věty v "
                          "přítomném čase, co se v "
                          "kapitole stane a proč je důležitá (bez hodnocení a bez prozrazování dalších "
                          "kapitol). Vrať chapter = přesný "
                          "název kapitoly a synopsis.");
}

QString cardPrompt(const QString& name, const QString& kind)
{
    // The text refers to excerpts above it, the form that mentions() produces. The kind changes
    // the wording for role, look and traits, but the field names stay the same, so cardSchema()
    // and parseCard() serve places and characters alike.
    const bool place = kind == QLatin1String("misto");
    return QStringLiteral("Z úryvků výše sestav kartu ") +
           (place ? QStringLiteral("místa") : QStringLiteral("postavy")) + QStringLiteral(" „") + name +
           QStringLiteral(
               "“ pro kartotéku spisovatele. Piš jen to, co z textu opravdu plyne: summary = dvě až tři "
               "věty, kdo nebo co to je a jakou roli hraje; appearance = ") +
           (place ? QStringLiteral("jak místo vypadá") : QStringLiteral("vzhled")) +
           QStringLiteral(" (prázdné, když text nic neříká); traits = ") +
           (place ? QStringLiteral("atmosféra a nálada místa") : QStringLiteral("povaha a chování")) +
           QStringLiteral(
               "; relationships = vztahy k dalším postavám nebo místům (krátké položky); facts = důležitá "
               "fakta (věk, povolání, data, předměty) s kapitolou v závorce; contradictions = místa, kde "
               "si text odporuje (s kapitolami). Nic si nevymýšlej.");
}

const QJsonObject& continuitySchema()
{
    // Built once on first use and returned by reference, which stays valid for the rest of the
    // run; initialising a local static is thread-safe in C++.
    static const QJsonObject schema = [] {
        QJsonObject category = stringType();
        category.insert("enum", QJsonArray{"postava", "cas", "misto", "fakta", "jmeno"});
        const QJsonObject item = objectOf(
            {"category", "chapter", "quote", "problem", "other_chapter", "other_quote", "suggestion"},
            {{"category", category},
             {"chapter", stringType()},
             {"quote", stringType()},
             {"problem", stringType()},
             {"other_chapter", stringType()},
             {"other_quote", stringType()},
             {"suggestion", stringType()}});
        // The list sits under a key because rootObject() accepts an object as the root, not a bare
        // array.
        return objectOf({"issues"}, {{"issues", QJsonObject{{"type", "array"}, {"items", item}}}});
    }();
    return schema;
}

const QJsonObject& synopsisSchema()
{
    static const QJsonObject schema = [] {
        const QJsonObject item =
            objectOf({"chapter", "synopsis"}, {{"chapter", stringType()}, {"synopsis", stringType()}});
        return objectOf({"synopses"}, {{"synopses", QJsonObject{{"type", "array"}, {"items", item}}}});
    }();
    return schema;
}

const QJsonObject& cardSchema()
{
    static const QJsonObject schema = [] {
        const QJsonObject list{{"type", "array"}, {"items", stringType()}};
        // The card is itself the root object, with no list around it. All six fields are required,
        // and parseCard() rejects an answer that lacks one.
        return objectOf({"summary", "appearance", "traits", "relationships", "facts", "contradictions"},
                        {{"summary", stringType()},
                         {"appearance", stringType()},
                         {"traits", stringType()},
                         {"relationships", list},
                         {"facts", list},
                         {"contradictions", list}});
    }();
    return schema;
}

std::optional<QList<Issue>> parseIssues(const QString& answer)
{
    const std::optional<QJsonObject> root = rootObject(answer);
    // No result means the answer could not be read; an empty list means it was read and names no
    // contradiction. Callers need the difference so as not to present a failed check as a
    // consistent book.
    if (!root || !root->value(QLatin1String("issues")).isArray())
        return std::nullopt;
    const QJsonArray elements = root->value(QLatin1String("issues")).toArray();
    // Checked before any issue is built, so one element of another type rejects the answer as a
    // whole instead of shortening it unnoticed.
    if (!std::all_of(elements.begin(), elements.end(), [](const QJsonValue& v) { return v.isObject(); }))
        return std::nullopt;
    QList<Issue> issues;
    for (const QJsonValue& element : elements) {
        const Issue issue = Issue::fromJson(element.toObject());
        // An issue without a description says nothing and is dropped; of three issues with one
        // such, two are returned.
        if (!issue.problem.isEmpty())
            issues.append(issue);
    }
    return issues;
}

QList<Synopsis> parseSynopses(const QString& answer)
{
    const std::optional<QJsonObject> root = rootObject(answer);
    // Unlike parseIssues(), an unreadable answer and one without synopses both give an empty list.
    if (!root || !root->value(QLatin1String("synopses")).isArray())
        return {};
    QList<Synopsis> synopses;
    for (const QJsonValue& element : root->value(QLatin1String("synopses")).toArray()) {
        const QJsonObject object = element.toObject();
        // All or nothing: if the third element lacks its text, the two already read are discarded
        // as well.
        if (!element.isObject() || !object.value(QLatin1String("chapter")).isString() ||
            !object.value(QLatin1String("synopsis")).isString())
            return {};
        synopses.append({object.value(QLatin1String("chapter")).toString(),
                         object.value(QLatin1String("synopsis")).toString()});
    }
    return synopses;
}

std::optional<CardDraft> parseCard(const QString& answer)
{
    const std::optional<QJsonObject> root = rootObject(answer);
    if (!root)
        return std::nullopt;
    // The fields must be present as text but may be empty, as the prompt allows for the
    // appearance; markdown() then leaves out the empty appearance or traits.
    for (const char* key : {"summary", "appearance", "traits"}) {
        if (!root->value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    const std::optional<QStringList> relationships = stringsOf(root->value(QLatin1String("relationships")));
    const std::optional<QStringList> facts = stringsOf(root->value(QLatin1String("facts")));
    const std::optional<QStringList> contradictions = stringsOf(root->value(QLatin1String("contradictions")));
    // A missing list and one with an item that is not text both fail here; empty lists pass.
    if (!relationships || !facts || !contradictions)
        return std::nullopt;
    return CardDraft{textOf(*root, "summary"),
                     textOf(*root, "appearance"),
                     textOf(*root, "traits"),
                     *relationships,
                     *facts,
                     *contradictions};
}

std::optional<TextRange> locate(const QString& quote, const QString& text)
{
    // Tries ever looser searches and returns the first hit: the exact text, then without case and
    // diacritics, then word by word with any punctuation between, and finally the first five words
    // alone. The range refers to the text as passed in, so the caller must use it on that same
    // text.
    const QString trimmed = quote.trimmed();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
    int characters = 0;
    while (finder.toNextBoundary() >= 0 && characters < 3)
        ++characters;
    // Quotes of fewer than three user-perceived characters are refused, as they would match almost
    // anywhere: "Jo" gives nothing, "Ano" is searched for.
    if (characters < 3)
        return std::nullopt;
    if (const qsizetype at = text.indexOf(trimmed); at >= 0)
        return TextRange{int(at), int(trimmed.size())};
    if (const std::optional<TextRange> found = foldedFind(trimmed, text))
        return found;

    static const QRegularExpression separator(QStringLiteral("[^\\p{L}\\p{M}\\p{N}]+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = trimmed.split(separator, Qt::SkipEmptyParts);
    // A single word gives nothing at this stage, so "Pojď!" is not found in a text that has just
    // "Pojď.".
    if (words.size() < 2)
        return std::nullopt;
    QStringList escapedWords;
    for (const QString& word : words)
        escapedWords << QRegularExpression::escape(word);
    // Between two words there must be at least one character that is neither letter nor digit, so
    // no further word can slip in. "Řekl: Pojď sem" is found in "Řekl – pojď sem", where the exact
    // and folded searches fail on the punctuation. Diacritics count again here.
    const QRegularExpression expression(escapedWords.join(QStringLiteral("[^\\p{L}\\p{N}]+")),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (expression.isValid()) {
        const QRegularExpressionMatch match = expression.match(text);
        if (match.hasMatch())
            return TextRange{int(match.capturedStart()), int(match.capturedLength())};
    }
    // Helps when a long quote was altered towards its end: of eight words with the seventh
    // changed, the first five can still be found, and the range covers just those. The second call
    // has five words, so it cannot repeat itself again.
    if (words.size() >= 6)
        return locate(words.mid(0, 5).join(QLatin1Char(' ')), text);
    return std::nullopt;
}

QString titleKey(const QString& title)
{
    // Titles get the same key here as in wiki links, so both compare by one rule.
    return WikiLinks::titleKey(title);
}

} // namespace StoryCheck
