// The grammar half of Czech proofing: agreement of a past participle with its subject, and
// the fixed wrong forms.
#include "style/CzechTokens.h"
#include "style/StyleText.h"
#include "text/RegexTemplate.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <array>
#include <optional>
#include <string_view>

namespace CzechProofing::detail {

namespace {

// Plural subjects whose past participle ends in -ly. "auta" never starts a check (its
// participle varies with the verb), but it still counts as a subject beside another word.
const QSet<QString>& lySubjects()
{
    static const QSet<QString> set = wordSet({
        "ženy",     "holky",  "dívky", "matky", "maminky", "sestry", "babičky",  "tety",   "kamarádky",
        "učitelky", "kočky",  "věci",  "knihy", "děti",    "ony",    "stromy",   "domy",   "hodiny",
        "dveře",    "noci",   "ruce",  "nohy",  "oči",     "slzy",   "myšlenky", "otázky", "dny",
        "roky",     "měsíce", "týdny", "auta",  "vlaky",   "lodě",   "vlny",
    });
    return set;
}

// Masculine animate plural subjects whose participle ends in -li. "Češi" is matched only as
// written: lower-case "češi" is the feminine-inanimate adjective form as often as not.
const QSet<QString>& liSubjects()
{
    static const QSet<QString> set = wordSet({
        "muži",    "kluci",    "chlapi",   "chlapci",   "páni",    "lidé",    "lidi",   "rodiče",
        "přátelé", "kamarádi", "studenti", "vojáci",    "sousedé", "bratři",  "synové", "otcové",
        "dědové",  "oni",      "všichni",  "policisté", "hosté",   "učitelé", "Češi",   "chlapečci",
    });
    return set;
}

const QSet<QString>& determiners()
{
    static const QSet<QString> set =
        wordSet({"ty",    "ta",   "ti",    "všechny", "obě",   "oba",   "naše",  "vaše",  "moje",
                 "tvoje", "jeho", "její",  "jejich",  "tyhle", "tihle", "tamty", "tamti", "dvě",
                 "dva",   "tři",  "čtyři", "malé",    "malí",  "staré", "staří"});
    return set;
}

// Words that may stand between a subject and its participle; one is passed over.
const QSet<QString>& fillersBetween()
{
    static const QSet<QString> set = wordSet(
        {"se",    "si",   "už",     "pak",   "ještě",   "také", "taky",  "opět",  "znovu",  "tam",    "tu",
         "spolu", "hned", "dlouho", "nikdy", "vždycky", "vždy", "potom", "tehdy", "rychle", "konečně"});
    return set;
}

// Words that end like a participle but are none.
const QSet<QString>& notParticiples()
{
    static const QSet<QString> set =
        wordSet({"chvíli", "vůli", "posteli", "neděli", "košili", "roli", "soli", "chvilky", "vily", "pily",
                 "školy", "dali", "celí", "stálí", "malí", "bílí", "milí", "hloupí"});
    return set;
}

// Words after which a subject may open a clause.
const QSet<QString>& clauseOpeners()
{
    static const QSet<QString> set = wordSet({"že", "když", "protože", "aby", "a", "ale", "pak", "potom",
                                              "tak", "kde", "kdy", "jestli", "pokud", "zatímco"});
    return set;
}

const QSet<QString>& subjectJoiners()
{
    static const QSet<QString> set = wordSet({"a", "i", "nebo", "ani", "či"});
    return set;
}

// The -ly subjects that name people and animals: they do what a verb says, so before any verb
// they are taken for its subject ("Ženy vařili oběd") unless the clause shows otherwise; a noun
// of things is taken for one only before a verb that takes no object (see `takesObject`).
const QSet<QString>& livingLySubjects()
{
    static const QSet<QString> set =
        wordSet({"ženy", "holky", "dívky", "matky", "maminky", "sestry", "babičky", "tety", "kamarádky",
                 "učitelky", "kočky", "děti", "ony"});
    return set;
}

// The words after which a noun is no subject but the object of a preposition.
const QSet<QString>& prepositions()
{
    static const QSet<QString> set =
        wordSet({"v",  "ve",  "na",  "do",   "z",    "ze",    "k",     "ke",    "u",
                 "o",  "s",   "se",  "za",   "před", "pod",   "nad",   "po",    "při",
                 "od", "bez", "pro", "přes", "mezi", "kolem", "vedle", "podle", "mimo"});
    return set;
}

// The reflexive forms that point back at the subject of the participle.
const QSet<QString>& reflexivesAfter()
{
    static const QSet<QString> set = wordSet({"sebou", "sebe", "sobě"});
    return set;
}

bool participleStemLetter(QChar c)
{
    static const QString letters = QStringLiteral("aáeéěiíoóuůyýšdtnřlkhcvbmpzsjg");
    return letters.contains(c);
}

bool writtenIn(const QSet<QString>& set, const Token& token)
{
    return set.contains(token.text.toString());
}

bool isSubjectWord(const Token& token)
{
    return lySubjects().contains(token.lower) || liSubjects().contains(token.lower) ||
           writtenIn(liSubjects(), token);
}

bool isParticiple(const QString& lower)
{
    if (TextTools::characterCount(lower) < 3 || notParticiples().contains(lower))
        return false;
    if (!lower.endsWith(QLatin1String("li")) && !lower.endsWith(QLatin1String("ly")))
        return false;
    return participleStemLetter(lower.at(lower.size() - 3));
}

// The participle as written with its last letter swapped, in the case that letter had.
QString swappedEnding(QStringView part, QChar lower, QChar upper)
{
    const bool wasUpper = part.back().isUpper();
    return part.chopped(1).toString() + (wasUpper ? upper : lower);
}

// The past stems of verbs that take an object, without their prefixes: before one of them a
// noun of things is as often the fronted object, the subject left out ("Knihy nechali doma",
// "Domy postavili za dva roky"), as a subject that disagrees. A noun of things before a verb
// that takes none is its subject ("Stromy padali", "Dny ubíhali"), so an -li there is wrong.
const QSet<QString>& objectTakingStems()
{
    static const QSet<QString> set = wordSet({
        "nechal",  "vzal",    "bral",    "koupil", "kupoval", "prodal", "prodával", "stavil",  "stavěl",
        "zavřel",  "otevřel", "našl",    "hledal", "viděl",   "četl",   "psal",     "pisoval", "poslal",
        "dělal",   "nesl",    "nosil",   "vezl",   "vozil",   "vedl",   "ztratil",  "bil",     "pálil",
        "schoval", "klidil",  "myl",     "pravil", "mkl",     "ložil",  "hodil",    "měl",     "trávil",
        "sbíral",  "kreslil", "maloval", "třel",   "sadil",   "kácel",  "balil",    "půjčil",  "pustil",
        "zval",    "krmil",   "kladl",   "rušil",  "vodil",   "slyšel", "potkal",   "znal",    "chytil",
        "čistil",  "vařil",   "pekl",    "jedl",   "pil",     "šil",    "řezal",    "táhl",    "stříhal",
        "sekal",   "kopal",   "zničil",  "bořil",  "dostal",  "lil",    "sel",      "zdobil",  "obdivoval",
        "bídl",    "hlédl",   "věsil",   "věšel",  "tiskl",   "držel",
    });
    return set;
}

// The prefixes a verb of that list may carry ("s-pustili", "vy-káceli", "při-nesli").
const QStringList& verbPrefixes()
{
    static const QStringList list = {
        QStringLiteral("před"), QStringLiteral("roze"), QStringLiteral("pře"), QStringLiteral("při"),
        QStringLiteral("pro"),  QStringLiteral("pod"),  QStringLiteral("nad"), QStringLiteral("ode"),
        QStringLiteral("obe"),  QStringLiteral("roz"),  QStringLiteral("za"),  QStringLiteral("po"),
        QStringLiteral("od"),   QStringLiteral("vy"),   QStringLiteral("na"),  QStringLiteral("do"),
        QStringLiteral("ob"),   QStringLiteral("vz"),   QStringLiteral("ze"),  QStringLiteral("se"),
        QStringLiteral("ve"),   QStringLiteral("u"),    QStringLiteral("s"),   QStringLiteral("z"),
        QStringLiteral("v"),    QStringLiteral("o"),
    };
    return list;
}

// Whether participle `lower` (ending in -li or -ly) is of a verb that takes an object.
bool takesObject(const QString& lower)
{
    const QString stem = lower.chopped(1);
    if (objectTakingStems().contains(stem))
        return true;
    for (const QString& prefix : verbPrefixes())
        if (stem.size() > prefix.size() + 1 && stem.startsWith(prefix) &&
            objectTakingStems().contains(stem.mid(prefix.size())))
            return true;
    return false;
}

// A verb that takes an object and has none right after it, but a preposition or the clause's
// end, has its object before it: a living noun there is the object ("Děti poslali k babičce").
bool noObjectAfter(const QList<Token>& tokens, qsizetype v)
{
    return v + 1 >= tokens.size() || !plainGap(tokens[v + 1].gap) ||
           prepositions().contains(tokens[v + 1].lower);
}

// "být" links its subject to what follows ("Ženy byly unavené"): the noun before it is never
// its object.
bool isCopula(const QString& lower)
{
    static const QSet<QString> set = wordSet({"byli", "byly", "nebyli", "nebyly", "bývali", "bývaly"});
    return set.contains(lower);
}

bool nounLike(const QString& lower)
{
    return lower.endsWith(QLatin1Char('y')) || lower.endsWith(QLatin1Char('e')) ||
           lower.endsWith(QStringLiteral("ě")) || lower.endsWith(QLatin1Char('i')) ||
           lower.endsWith(QLatin1Char('a'));
}

// The clause after the participle shows that the noun before it is its object, not its
// subject: the subject stands after it (a -li subject, or the clause's last word in the
// nominative plural of people: "příbuzní", "synové", "spolužáci", "novináři"), a complement
// agreeing with the noun follows at once ("Ruce měli svázané", "Oči měli zarudlé od pláče";
// not an adjective before its own noun: "Dívky měli nové šaty"), or a reflexive points back at
// a subject left out ("Děti vzali s sebou").
bool objectBeforeParticiple(const QList<Token>& tokens, qsizetype v)
{
    const qsizetype n = tokens.size();
    if (v + 1 < n && plainGap(tokens[v + 1].gap) && tokens[v + 1].lower.endsWith(QStringLiteral("é"))) {
        const bool nounAfter = v + 2 < n && plainGap(tokens[v + 2].gap) &&
                               !prepositions().contains(tokens[v + 2].lower) && nounLike(tokens[v + 2].lower);
        if (!nounAfter)
            return true;
    }
    qsizetype last = v;
    for (qsizetype k = v + 1; k < n && plainGap(tokens[k].gap); ++k) {
        if (liSubjects().contains(tokens[k].lower) || writtenIn(liSubjects(), tokens[k]) ||
            reflexivesAfter().contains(tokens[k].lower))
            return true;
        last = k;
    }
    if (last == v || prepositions().contains(tokens[last - 1].lower))
        return false;
    const QString& word = tokens[last].lower;
    return TextTools::characterCount(word) >= 4 &&
           (word.endsWith(QStringLiteral("í")) || word.endsWith(QLatin1String("ové")) ||
            word.endsWith(QLatin1String("ci")) || word.endsWith(QLatin1String("ři")));
}

} // namespace

QList<Finding> agreementIn(const QList<Token>& tokens)
{
    QList<Finding> findings;
    const qsizetype n = tokens.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Token& subject = tokens[i];
        const bool ly = lySubjects().contains(subject.lower) && subject.lower != QLatin1String("auta");
        const bool li = !ly && (liSubjects().contains(subject.lower) || writtenIn(liSubjects(), subject));
        if (!ly && !li)
            continue;

        // A determiner directly before the subject belongs to it ("všechny ženy").
        qsizetype s = i;
        if (i >= 1 && determiners().contains(tokens[i - 1].lower) && plainGap(subject.gap))
            s = i - 1;
        // Inside a sentence the subject must open a clause; after a comma, a dash or a quote it may.
        if (s >= 1 && plainGap(tokens[s].gap) && !clauseOpeners().contains(tokens[s - 1].lower))
            continue;
        // "ženy a muži": two subjects together agree differently.
        if (s >= 2 && subjectJoiners().contains(tokens[s - 1].lower) && isSubjectWord(tokens[s - 2]))
            continue;

        qsizetype v = i + 1;
        bool reflexive = false;
        if (v < n && plainGap(tokens[v].gap) && fillersBetween().contains(tokens[v].lower)) {
            reflexive = tokens[v].lower == QLatin1String("se");
            v = i + 2;
        }
        if (v >= n || !plainGap(tokens[v].gap))
            continue;
        const Token& part = tokens[v];
        if (!isParticiple(part.lower))
            continue;
        // A subject of the other class right after the participle may be the real subject
        // ("ženy viděli muži").
        if (v + 1 < n && plainGap(tokens[v + 1].gap)) {
            const Token& next = tokens[v + 1];
            if (ly && (liSubjects().contains(next.lower) || writtenIn(liSubjects(), next)))
                continue;
            if (li && lySubjects().contains(next.lower))
                continue;
        }

        QString fix;
        QString message;
        if (ly && part.lower.endsWith(QLatin1String("li"))) {
            // With "se" between, or before "být", the noun is the subject ("Dveře se otevřeli",
            // "Ženy byli unavené"). Else a clause that shows the noun to be the object, or a noun
            // of things before a verb that takes an object, gives no finding.
            const bool subjectSure = reflexive || isCopula(part.lower);
            if (!subjectSure && (objectBeforeParticiple(tokens, v) ||
                                 (takesObject(part.lower) &&
                                  (!livingLySubjects().contains(subject.lower) || noObjectAfter(tokens, v)))))
                continue;
            fix = swappedEnding(part.text, QLatin1Char('y'), QLatin1Char('Y'));
            message = QCoreApplication::translate("CzechProofing", "„%1“ → „%2“ (shoda s podmětem, -ly).");
        } else if (li && part.lower.endsWith(QLatin1String("ly"))) {
            fix = swappedEnding(part.text, QLatin1Char('i'), QLatin1Char('I'));
            message = QCoreApplication::translate("CzechProofing", "„%1“ → „%2“ (shoda s podmětem, -li).");
        } else {
            continue;
        }
        findings.append(
            {part.range, message.arg(subject.text.toString(), fix), part.range, fix, Kind::grammar});
    }
    return findings;
}

namespace {

struct FixedRuleText {
    const char* pattern;
    bool caseInsensitive;
    const char* replacement;
    const char* message;
    // The lower-cased first words a match can begin with; "x*" stands for every word that
    // begins with "x".
    const char* starts;
};

// Every pattern is framed by "(?<![\p{L}])" and "(?![\p{L}])" below, so it matches whole
// words only. The case-sensitive ones spell out their capitalised forms.
constexpr FixedRuleText fixedRuleTexts[] = {
    {"(a|kdy)?by jsme", true, "$1bychom",
     QT_TRANSLATE_NOOP("CzechProofing", "Správně „bychom“ („abychom“, „kdybychom“)."), "by aby kdyby"},
    {"(a|kdy)?by jste", true, "$1byste",
     QT_TRANSLATE_NOOP("CzechProofing", "Správně „byste“ („abyste“, „kdybyste“)."), "by aby kdyby"},
    {"(a|kdy)?by jsem", true, "$1bych",
     QT_TRANSLATE_NOOP("CzechProofing", "Správně „bych“ („abych“, „kdybych“)."), "by aby kdyby"},
    {"(a|kdy)?by jsi", true, "$1bys", QT_TRANSLATE_NOOP("CzechProofing", "Správně „bys“ („abys“, „kdybys“)."),
     "by aby kdyby"},
    {"(a|kdy)?bysme", true, "$1bychom",
     QT_TRANSLATE_NOOP("CzechProofing", "Spisovně „bychom“ („abychom“, „kdybychom“)."),
     "bysme abysme kdybysme"},
    {"(ke|Ke|při|Při|proti|Proti) mě", false, "$1 mně",
     QT_TRANSLATE_NOOP("CzechProofing", "Ve 3. a 6. pádě „mně“ (ke mně, při mně)."), "ke při proti"},
    {"([kK]) m(ě|ně)", false, "$1e mně", QT_TRANSLATE_NOOP("CzechProofing", "Správně „ke mně“."), "k"},
    {"(u|U|bez|Bez|od|Od|do|Do|kromě|Kromě|vedle|Vedle|podle|Podle|místo|Místo|kolem|Kolem|pro|Pro|přese|"
     "Přese|"
     "za|Za|mimo|Mimo) mně",
     false, "$1 mě", QT_TRANSLATE_NOOP("CzechProofing", "Ve 2. a 4. pádě „mě“ (u mě, pro mě)."),
     "u bez od do kromě vedle podle místo kolem pro přese za mimo"},
    {"(M|m)ě (se )?((?:to|tam|tu|tady|ten|ta|tohle|vždycky|moc|hrozně|strašně) )?"
     "(líbí|líbilo|líbila|zdá|zdálo|zdál|zdála|chce|chtělo|stýská|stýskalo|hodí|hodilo|patří|patřilo|nelíbí|"
     "nechce)",
     false, "$1ně $2$3$4", QT_TRANSLATE_NOOP("CzechProofing", "Ve 3. pádě „mně“ (mně se líbí)."), "mě"},
    {"([Mm])i (jsme|máme|budeme|chceme|můžeme|musíme|jdeme|děláme|víme)", false, "$1y $2",
     QT_TRANSLATE_NOOP("CzechProofing", "Podmět „my“ (my jsme), „mi“ je „mně“."), "mi"},
    {"(vzít|vzal|vzala|vzali|vezmi|vezměte|vezmu|beru|bere|berou|mít|měl|měla|nosit|nosí|nese|nesl|nesla) "
     "sebou",
     true, "$1 s sebou", QT_TRANSLATE_NOOP("CzechProofing", "„S sebou“ ve významu „vzít s sebou“."),
     "vzít vzal vzala vzali vezmi vezměte vezmu beru bere berou mít měl měla nosit nosí nese nesl nesla"},
    {"z sebou", true, "s sebou", QT_TRANSLATE_NOOP("CzechProofing", "Správně „s sebou“."), "z"},
    {"shléd(l|la|li|ly|nout|nu|neš|ne|neme|nete|nou|něte|ni)( "
     "(film|video|představení|seriál|zápas|pořad|výstavu|"
     "inscenaci|dokument))",
     true, "zhléd$1$2",
     QT_TRANSLATE_NOOP("CzechProofing", "Film se „zhlédne“ (shlédnout = podívat se shora)."), "shléd*"},
    {"vyjím(k[auyáěoi]?|ce|ek|kám|kách|kami|ečn[ěýáéíou]\\p{L}*)", true, "výjim$1",
     QT_TRANSLATE_NOOP("CzechProofing", "Správně „výjimka“, „výjimečně“."), "vyjím*"},
    {"standart(n\\p{L}*)?", true, "standard$1",
     QT_TRANSLATE_NOOP("CzechProofing", "Správně „standard“, „standardní“."), "standart*"},
    {"dyť", false, "vždyť", QT_TRANSLATE_NOOP("CzechProofing", "Spisovně „vždyť“."), "dyť"},
    {"jestly", true, "jestli", QT_TRANSLATE_NOOP("CzechProofing", "Správně „jestli“."), "jestly"},
    {"(a|se|na|v|že|ale) \\1", true, "$1", QT_TRANSLATE_NOOP("CzechProofing", "Slovo je tu dvakrát."),
     "a se na v že ale"},
};
constexpr int doubledWordRule = int(std::size(fixedRuleTexts)) - 1;
// "mě" before a verb of the dative ("mně se líbí"); see `accusativeVerb`.
constexpr int dativeRule = 8;
static_assert(std::string_view(fixedRuleTexts[dativeRule].starts) == "mě");

// "chtít" and "hodit" take the dative only with "se" ("mně se chce", "to se mi hodí"); without
// it they take the accusative, and "mě" is right ("Nikdo mě nechce").
bool accusativeVerb(const QRegularExpressionMatch& match)
{
    static const QSet<QString> set = wordSet({"chce", "nechce", "chtělo", "hodí", "hodilo"});
    return match.capturedLength(2) == 0 && set.contains(match.captured(4));
}

const QList<QRegularExpression>& fixedPatterns()
{
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> list;
        for (const FixedRuleText& rule : fixedRuleTexts) {
            QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
            if (rule.caseInsensitive)
                options |= QRegularExpression::CaseInsensitiveOption;
            QRegularExpression pattern(QStringLiteral("(?<![\\p{L}])") + QString::fromUtf8(rule.pattern) +
                                           QStringLiteral("(?![\\p{L}])"),
                                       options);
            pattern.optimize();
            list.append(pattern);
        }
        return list;
    }();
    return patterns;
}

// "se se" is as often right as wrong: the reflexive "se" before the preposition "se"
// ("smál se se mnou"). Only a doubled "se" with no word after it is surely one too many.
bool prepositionFollows(QStringView subject, qsizetype end)
{
    qsizetype i = end;
    while (i < subject.size() && (subject.at(i) == QLatin1Char(' ') || subject.at(i) == QChar(0x00A0)))
        ++i;
    return i > end && StyleText::letterAt(subject, i);
}

} // namespace

int fixedRuleCount()
{
    return int(std::size(fixedRuleTexts));
}

namespace {

// The finding of a match of fixed rule `index`, or none when the match needs no fix.
std::optional<Finding> fixedFinding(int index, const QRegularExpressionMatch& match, QStringView subject,
                                    int offset)
{
    const FixedRuleText& rule = fixedRuleTexts[index];
    const QString matched = match.captured(0);
    if (index == doubledWordRule &&
        match.captured(1).compare(QLatin1String("se"), Qt::CaseInsensitive) == 0 &&
        prepositionFollows(subject, match.capturedEnd()))
        return std::nullopt;
    if (index == dativeRule && accusativeVerb(match))
        return std::nullopt;
    QString replacement = RegexTemplate::expand(QString::fromUtf8(rule.replacement), match);
    if (!matched.isEmpty() && !replacement.isEmpty() && matched.front().isUpper() &&
        replacement.front().isLower())
        replacement.front() = replacement.front().toUpper();
    if (replacement == matched)
        return std::nullopt;
    const TextRange range{offset + int(match.capturedStart()), int(match.capturedLength())};
    const QString message = QCoreApplication::translate("CzechProofing", rule.message) +
                            QStringLiteral(" → „") + replacement + QStringLiteral("“");
    return Finding{range, message, range, replacement, Kind::grammar};
}

// Which rules a word may begin a match of: by the whole first word, or by its beginning.
struct RuleStarts {
    QHash<QString, QList<int>> byWord;
    QList<std::pair<QString, int>> byPrefix;
};

const RuleStarts& ruleStarts()
{
    static const RuleStarts starts = [] {
        RuleStarts result;
        for (int index = 0; index < int(std::size(fixedRuleTexts)); ++index) {
            for (const QString& word :
                 QString::fromUtf8(fixedRuleTexts[index].starts).split(QLatin1Char(' '))) {
                if (word.endsWith(QLatin1Char('*')))
                    result.byPrefix.append({word.chopped(1), index});
                else
                    result.byWord[word].append(index);
            }
        }
        return result;
    }();
    return starts;
}

} // namespace

QList<Finding> fixedMatches(int index, QStringView subject, int offset)
{
    QList<Finding> findings;
    QRegularExpressionMatchIterator it = fixedPatterns()[index].globalMatch(subject);
    while (it.hasNext()) {
        if (std::optional<Finding> finding = fixedFinding(index, it.next(), subject, offset))
            findings.append(std::move(*finding));
    }
    return findings;
}

QList<Finding> fixedIn(const QString& text, TextRange line, const QList<Token>& tokens, bool validUtf16)
{
    // Each try is an anchored match on the line: a match never crosses a line end, and its
    // lookbehind sees a line break before the line's start either way. Without its own check
    // of the subject, a match costs what it reads, not the length of the line.
    const QStringView subject = QStringView(text).mid(line.location, line.length);
    QRegularExpression::MatchOptions options = QRegularExpression::AnchorAtOffsetMatchOption;
    if (validUtf16)
        options |= QRegularExpression::DontCheckSubjectStringMatchOption;
    const RuleStarts& starts = ruleStarts();
    std::array<QList<Finding>, std::size(fixedRuleTexts)> byRule;
    std::array<int, std::size(fixedRuleTexts)> matchedUpTo{};
    const auto tryAt = [&](int index, int position) {
        if (position < matchedUpTo[index])
            return;
        const QRegularExpressionMatch match = fixedPatterns()[index].match(
            subject, position - line.location, QRegularExpression::NormalMatch, options);
        if (!match.hasMatch())
            return;
        matchedUpTo[index] = line.location + int(match.capturedEnd());
        if (std::optional<Finding> finding = fixedFinding(index, match, subject, line.location))
            byRule[index].append(std::move(*finding));
    };
    // Every match begins with a run of letters that no letter precedes: a word's start, or a
    // run after a hyphen or an apostrophe inside a word.
    for (const Token& token : tokens) {
        qsizetype runStart = 0;
        qsizetype lowerStart = 0;
        while (runStart <= token.text.size()) {
            qsizetype runEnd = runStart;
            while (runEnd < token.text.size() && !StyleText::isWordJoiner(token.text.at(runEnd)))
                ++runEnd;
            qsizetype lowerEnd = lowerStart;
            while (lowerEnd < token.lower.size() && !StyleText::isWordJoiner(token.lower.at(lowerEnd)))
                ++lowerEnd;
            const QString run = token.lower.mid(lowerStart, lowerEnd - lowerStart);
            const int position = token.range.location + int(runStart);
            for (const int index : starts.byWord.value(run))
                tryAt(index, position);
            for (const auto& [prefix, index] : starts.byPrefix) {
                if (run.startsWith(prefix))
                    tryAt(index, position);
            }
            runStart = runEnd + 1;
            lowerStart = lowerEnd + 1;
        }
    }
    QList<Finding> findings;
    for (const QList<Finding>& rule : byRule)
        findings += rule;
    return findings;
}

} // namespace CzechProofing::detail
