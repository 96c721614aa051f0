/*
 * Reads the program's sources with a small hand-written scanner and fails on Czech string literals
 * that no translation call holds. The scanner walks a source once and keeps a stack of the names
 * in front of the open parentheses, so that each literal can be judged by the call around it. The
 * first test feeds it short snippets with known answers. The second runs it over the sources and
 * sets its finds against a table of exceptions. That table is checked in both directions: a find
 * without an exception fails, and so does an exception that matched nothing.
 */
#include "support/SourceFiles.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every text the user sees goes through a catalogue: tr(), QCoreApplication::translate(), the
// QT_TR*_NOOP marks, or TextTools::plural, whose call names the forms of all three languages.
// This check reads the sources of src/ and finds the string literals that hold Czech (a letter
// with a Czech or Slovak diacritic) outside those calls. What is Czech on purpose, whatever the
// interface language, is listed below with the reason.

// The calls whose string arguments are catalogued.
const QSet<QString> catalogueCalls = {
    QStringLiteral("tr"),
    QStringLiteral("translate"),
    QStringLiteral("QT_TR_NOOP"),
    QStringLiteral("QT_TR_NOOP_UTF8"),
    QStringLiteral("QT_TRANSLATE_NOOP"),
    QStringLiteral("QT_TRANSLATE_NOOP_UTF8"),
    QStringLiteral("QT_TRANSLATE_NOOP3"),
    QStringLiteral("plural"),
};

// Calls that only wrap a literal: the call around them decides.
const QSet<QString> wrappers = {
    QStringLiteral("QStringLiteral"),
    QStringLiteral("QLatin1String"),
    QStringLiteral("QString"),
    QStringLiteral("fromUtf8"),
    QStringLiteral("u8"),
};

// One text that may stay Czech. The path and the literal must match exactly, and the literal is
// compared as it stands in the source, with its escapes undecoded.
struct Allowed {
    const char* file;    // below src/
    const char* literal; // nullptr: every literal of the file
    const char* why;
};

// A named literal excuses the whole literal and no part of one: "Doručené/" and "Doručené" are
// different entries. A literal that two entries match is credited to the later one, so an entry
// wholly covered by a later one counts as unneeded.
const Allowed allowed[] = {
    // Czech language data: what the proofing, style and typography rules look for in a text.
    {"style/CzechProofing.cpp", nullptr, "proofing word lists"},
    {"style/CzechProofingGrammar.cpp", nullptr, "proofing word lists"},
    {"style/StyleChecker.cpp", nullptr, "style word lists"},
    {"style/Readability.cpp", nullptr, "the weak verbs counted in a text"},
    {"text/CzechTypography.cpp", nullptr, "typography rules"},
    {"text/ParagraphLanguage.cpp", nullptr, "letters that tell Czech from Slovak"},
    {"library/EntityNames.cpp", nullptr, "Czech endings of names"},
    {"shell/widgets/CapitalHeading.cpp", "ÁÉÍÓÚÝŠČŘŽŤĎŇĽĹŔÔŮÄ", "capitals measured for their accents"},
    // Prompts to the assistant and the cards it writes into the library.
    {"assistant/AssistantPrompts.cpp", nullptr, "prompts to the assistant"},
    {"assistant/StoryCheck.cpp", nullptr, "prompts to the assistant and the card it writes"},
    {"assistant/Suggestion.cpp", nullptr, "the answer's schema sent to the assistant"},
    // Texts written into the library or a document, in the book's language.
    {"goals/Journal.cpp", nullptr, "the journal entry's dated title"},
    {"library/SampleSheets.cpp", nullptr, "the first run's sample sheets"},
    {"library/TemplateFolder.cpp", nullptr, "the built-in templates and their placeholders"},
    {"export/ExportStylesLogic.cpp", nullptr, "the sample text of the style preview"},
    {"export/BookLanguage.cpp", nullptr, "a book's own pages and colophon, in the book's language"},
    {"export/DocxWriter.cpp", nullptr, "a picture's name inside the document"},
    {"export/ExportStyle.cpp", "Moderní", "a built-in style's stored name, translated where it is shown"},
    {"lock/SheetCrypto.cpp", nullptr, "the notice inside a locked file"},
    // Folder and file names on disk.
    {"text/TextTools.cpp", "Bez názvu", "the title and file name of a sheet without one"},
    {"library/LibraryFolders.h", nullptr, "folder names on disk"},
    {"library/LibraryStoreFirstRun.cpp", "Doručené/", "folder name on disk"},
    {"library/SampleSheets.h", "Román/Kapitoly", "folder name on disk"},
    {"goals/Journal.h", "Deník", "folder name on disk"},
    {"shell/AppStateActions.cpp", "Doručené", "folder name on disk"},
    {"shell/AppStateLinks.cpp", "Doručené", "folder name on disk"},
    {"platform/FolderWatcher.cpp", ".Koš", "folder name on disk"},
    {"system/BackupManager.cpp", "Vellora – zálohy", "folder name on disk"},
    // Each language's name in that language.
    {"app/LanguageChoice.cpp", "Čeština", "a language's own name"},
    {"app/LanguageChoice.cpp", "Slovenčina", "a language's own name"},
};

// One letter of the set is enough, so a mostly plain text such as "Nahradit vše" is found by its
// "š".
bool czech(const QString& text)
{
    static const QString letters = QStringLiteral("áäčďéěíĺľňóôŕřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽ");
    for (const QChar c : text) {
        if (letters.contains(c))
            return true;
    }
    return false;
}

// A literal as the scanner saw it: the line its opening quote is on, counted from 1, and the
// characters between its delimiters with backslashes left in.
struct Literal {
    int line = 0;
    QString text;
};

// These tell a character literal from a digit separator. In u'č' the name before the quote is in
// this set; in 1'000 it is "1", which is not, so the quote opens nothing.
const QSet<QString> charPrefixes = {QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("L"),
                                    QStringLiteral("u8")};
// A raw string needs a scan of its own, because quotes and backslashes inside it are plain
// characters.
const QSet<QString> rawPrefixes = {QStringLiteral("R"), QStringLiteral("uR"), QStringLiteral("UR"),
                                   QStringLiteral("LR"), QStringLiteral("u8R")};

// Digits count, so a number is gathered like a name. The test for digit separators relies on that.
bool identifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The Czech string literals of a C++ source that no catalogue call holds.
QList<Literal> uncatalogued(const QString& source)
{
    QList<Literal> found;
    QStringList calls; // the name before each open parenthesis, innermost last
    // The last name read. It survives white space, so "tr (" still names its call, and is cleared
    // by any other character and by a literal.
    QString identifier;
    // Where that name ended. Equal to the current position, it means that nothing, not even a
    // space, stands between the name and what follows.
    qsizetype identifierEnd = -1;
    int line = 1;
    const qsizetype n = source.size();
    // Goes outwards from the innermost open call, passes over the wrappers, and lets the first
    // other name decide. In tr("%1 v řadě").arg(QStringLiteral("dní")) the stack at "dní" is arg,
    // QStringLiteral: tr was closed before, so arg decides and the literal is reported. Braces are
    // not on the stack, which is why the lists inside plural() still belong to plural.
    const auto catalogued = [&calls] {
        for (auto call = calls.crbegin(); call != calls.crend(); ++call) {
            if (!wrappers.contains(*call))
                return catalogueCalls.contains(*call);
        }
        return false;
    };
    const auto add = [&](int at, const QString& text) {
        if (czech(text) && !catalogued())
            found.append({at, text});
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = source[i];
        if (source.mid(i, 2) == QLatin1String("//")) {
            const qsizetype end = source.indexOf(QLatin1Char('\n'), i);
            // Stops at the newline and not behind it, so that the newline is counted further down
            // like any other.
            i = end < 0 ? n : end;
            continue;
        }
        if (source.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            // The comment is skipped in one jump, so its newlines have to be counted here or later
            // line numbers would be too low.
            line += int(source.mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
            continue;
        }
        // A literal's prefix (u8"", R"()", u'') is the identifier right before it.
        const bool adjacent = identifierEnd == i;
        const QString prefix = adjacent ? identifier : QString();
        if (c == QLatin1Char('"') && rawPrefixes.contains(prefix)) { // R"delimiter( … )delimiter"
            const qsizetype open = source.indexOf(QLatin1Char('('), i);
            // For R"x(Smazat "vše")x" the delimiter is x and the literal ends at )x", so the
            // quotes around "vše" do not end it.
            const QString close = QLatin1Char(')') + source.mid(i + 1, open - i - 1) + QLatin1Char('"');
            const qsizetype end = source.indexOf(close, open);
            const QString text = source.mid(open + 1, end - open - 1);
            // Added before its newlines are counted: a literal of several lines is reported at the
            // line it starts on.
            add(line, text);
            line += int(text.count(QLatin1Char('\n')));
            i = end + close.size();
            identifier.clear();
            continue;
        }
        const bool quote = c == QLatin1Char('\'') && (!adjacent || charPrefixes.contains(prefix));
        if (c == QLatin1Char('"') || quote) {
            const qsizetype start = i + 1;
            qsizetype j = start;
            while (j < n && source[j] != c) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal.
                if (source[j] == QLatin1Char('\\'))
                    ++j;
                ++j;
            }
            // Character literals are stepped over without being judged. They still have to be
            // read, since a quote or a parenthesis inside one would upset the scan.
            if (c == QLatin1Char('"'))
                add(line, source.mid(start, j - start));
            i = j + 1;
            identifier.clear();
            continue;
        }
        if (identifierChar(c)) {
            qsizetype j = i;
            while (j < n && identifierChar(source[j]))
                ++j;
            identifier = source.mid(i, j - i);
            identifierEnd = j;
            i = j;
            continue;
        }
        // Comments and raw strings count their own newlines; the others are counted here.
        if (c == QLatin1Char('\n'))
            ++line;
        // A parenthesis with no name before it puts an empty name on the stack, so that each
        // closing one takes off its own opening one. An empty name is neither a wrapper nor a
        // catalogue call.
        if (c == QLatin1Char('('))
            calls.append(identifier);
        else if (c == QLatin1Char(')') && !calls.isEmpty())
            calls.removeLast();
        if (!c.isSpace())
            identifier.clear();
        ++i;
    }
    return found;
}

TEST(UntranslatedText, FindsCzechLiteralsOutsideACatalogue)
{
    const struct {
        const char* source;
        QStringList found;
    } cases[] = {
        {R"(label->setText(QStringLiteral("Uložit změny"));)", {"Uložit změny"}},
        {R"(label->setText(tr("Uložit změny"));)", {}},
        {R"(QCoreApplication::translate("Okno", "Zavřít"); QT_TRANSLATE_NOOP("Okno", "Zrušit");)", {}},
        {R"(tr("%1 v řadě").arg(QStringLiteral("dní"));)", {"dní"}},
        {R"(TextTools::plural(n, {"list", "listy", "listů"}, {"list", "listy", "listov"}, {"sheet", "sheets"});)",
         {}},
        {R"(box->addItem(u"Nová skupina"_s); button(R"x(Smazat "vše")x");)",
         {"Nová skupina", R"(Smazat "vše")"}},
        {"// Zobrazí „hlášku“\n/* víc řádků\n „textu“ */ auto c = u'č'; auto s = \"a\\\"ž\";", {"a\\\"ž"}},
        {R"(const char* tip = "v pořádku";)", {"v pořádku"}},
    };
    // Finds are compared in source order, and an empty list means that nothing may be reported.
    for (const auto& example : cases) {
        QStringList texts;
        for (const Literal& literal : uncatalogued(QString::fromUtf8(example.source)))
            texts << literal.text;
        EXPECT_EQ(texts, example.found) << example.source;
    }
}

TEST(UntranslatedText, EveryCzechTextOfTheSourcesGoesThroughACatalogue)
{
    // Holds addresses of the table's own entries, so two entries for one file are told apart.
    QSet<const Allowed*> used;
    QStringList problems;
    const QList<SourceFile> files = sourceFiles();
    for (const auto& [path, text] : files) {
        for (const Literal& literal : uncatalogued(text)) {
            const Allowed* exception = nullptr;
            for (const Allowed& entry : allowed) {
                if (path == QLatin1String(entry.file) &&
                    (!entry.literal || literal.text == QString::fromUtf8(entry.literal)))
                    exception = &entry;
            }
            if (exception)
                used.insert(exception);
            else
                problems << QStringLiteral("src/%1:%2: \"%3\"").arg(path).arg(literal.line).arg(literal.text);
        }
    }
    // An empty list of sources would leave no problems to report, so the number of files is
    // checked too.
    EXPECT_GT(files.size(), 500) << "the sources were not found";
    EXPECT_TRUE(problems.isEmpty()) << "Czech texts outside tr(), translate() or TextTools::plural:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
    // An exception whose text was translated or removed must leave the table, or it would quietly
    // excuse a later text.
    for (const Allowed& entry : allowed) {
        EXPECT_TRUE(used.contains(&entry)) << "the exception for src/" << entry.file << " "
                                           << (entry.literal ? entry.literal : "") << " is no longer needed";
    }
}

} // namespace
