#include "editor/MarkdownHighlighter.h"

#include "editor/EditorColors.h"
#include "editor/Theme.h"
#include "text/MarkdownTable.h"
#include "text/TextSource.h"
#include "text/TextTools.h"
#include "text/WikiLinks.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QUrl>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>

namespace {

constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto lines = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption;

struct Patterns {
    QRegularExpression heading{R"(^(#{1,6})[ \t]+.*$)", lines};
    QRegularExpression quote{R"(^(>)[^\n]*$)", lines};
    QRegularExpression list{R"(^[ \t]*([-*+]|\d+\.)[ \t]+)", lines};
    QRegularExpression hr{R"(^(-{3,}|\*{3,}|_{3,})[ \t]*$)", lines};
    QRegularExpression bold{R"((\*\*|__)(?=\S)(.+?)(?<=\S)(\1))", lines};
    // The inner text may not start or end with "_" either, or "__bold__" would also be italic.
    QRegularExpression italic{R"((?<![\*\w])([\*_])(?=[^\s\*_])(.+?)(?<=[^\s\*_])(\1)(?![\*\w]))", lines};
    QRegularExpression strike{R"((~~)(.+?)(~~))", lines};
    QRegularExpression code{R"((`)([^`\n]+)(`))", lines};
    QRegularExpression link{R"((!?\[)([^\]\n]+)(\]\([^)\n]*\)))", lines};
    QRegularExpression footnoteRef{R"(\[\^[^\]\s]+\](?!:))", lines};
    QRegularExpression footnoteDef{R"(^(\[\^[^\]\s]+\]:).*$)", lines};
    QRegularExpression comment{R"(\{>>[\s\S]*?<<\})", unicode};
    QRegularExpression fence{R"(^```[^\n]*\n.*?^```[ \t]*$)",
                             lines | QRegularExpression::DotMatchesEverythingOption};
    QRegularExpression tableRow{R"(^[ \t]*\|.*$)", lines};
    QRegularExpression compositeSeparator{R"(^\x{E000}$)", lines};
    QRegularExpression blankLine{R"(^[ \t]*\n)", lines};
    QRegularExpression afterHeading{R"(^#{1,6}[ \t]+.*\n(?:[ \t]*\n)*([^\n]+)$)", lines};
    QRegularExpression frontMatter{R"(\A---[ \t]*\n[\s\S]*?\n---[ \t]*(?=\n|\z))", unicode};
    QRegularExpression yamlKey{R"(^[A-Za-z_][\w-]*:)", lines};
};

const Patterns& patterns()
{
    static const Patterns shared;
    return shared;
}

constexpr QChar compositeSeparatorChar(0xE000);

void setFont(QTextCharFormat& format, const QFont& font)
{
    format.setFontFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    if (font.pixelSize() > 0)
        format.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
    else
        format.setFontPointSize(font.pointSizeF());
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    format.setFontFixedPitch(font.fixedPitch());
    format.setFontStyleHint(font.styleHint());
}

int nearestPoint(double value)
{
    return int(std::round(value));
}

// The look of a stretch of text while the passes run: a small value, cheap to copy and
// compare, that becomes a QTextCharFormat once per distinct look at the end. Colours and
// texts are numbers in tables kept for the restyle (0: none).
enum class FontRole : quint8 {
    Body,
    Code,
    Heading1,
    Heading2,
    Heading3,
    Separator,
    BlankLine,
    Footnote,
    FrontMatter
};
constexpr int fontRoles = 9;
enum class Underline : quint8 { None, Single, Dash, Dot };

struct Look {
    FontRole font = FontRole::Body;
    bool bold = false;   // the bold trait added to the font
    bool italic = false; // the italic trait added to the font
    bool strike = false;
    bool markup = false;
    bool raised = false;   // a footnote reference above the baseline
    bool language = false; // carries the language that hyphenation follows
    bool verbatim = false; // code: no spell checking
    Underline underline = Underline::None;
    quint16 foreground = 0;
    quint16 background = 0;
    quint16 underlineColor = 0;
    quint32 tooltip = 0;
    quint32 href = 0;
    quint32 author = 0;

    bool operator==(const Look&) const = default;

    // A new font drops the traits added to the old one.
    void setFont(FontRole role)
    {
        font = role;
        bold = italic = false;
    }
};

size_t qHash(const Look& l, size_t seed = 0)
{
    return qHashMulti(seed, int(l.font), l.bold, l.italic, l.strike, l.markup, l.raised, l.language,
                      l.verbatim, int(l.underline), l.foreground, l.background, l.underlineColor, l.tooltip,
                      l.href, l.author);
}

// The looks of one range as runs: changing a stretch splits the runs at its ends and
// changes each run inside.
class LookRuns {
public:
    LookRuns(int begin, int end, const Look& look) : m_begin(begin), m_end(end)
    {
        if (begin < end)
            m_runs.emplace(begin, look);
    }

    template <typename Change> void modify(TextRange range, Change change)
    {
        const auto [first, last] = span(range);
        for (auto it = first; it != last; ++it)
            change(it->second);
    }

    void replace(TextRange range, const Look& look)
    {
        const auto [first, last] = span(range);
        if (first == last)
            return;
        const int start = first->first;
        m_runs.erase(first, last);
        m_runs.emplace(start, look);
    }

    const Look& at(int position) const { return std::prev(m_runs.upper_bound(position))->second; }
    // At least the number of runs forEachRun visits.
    qsizetype size() const { return qsizetype(m_runs.size()); }

    // Each run as (start, end, look), neighbours of equal look joined.
    template <typename Visit> void forEachRun(Visit visit) const
    {
        auto it = m_runs.begin();
        while (it != m_runs.end()) {
            auto next = std::next(it);
            while (next != m_runs.end() && next->second == it->second)
                ++next;
            visit(it->first, next == m_runs.end() ? m_end : next->first, it->second);
            it = next;
        }
    }

private:
    using Map = std::map<int, Look>;

    Map::iterator split(int position)
    {
        if (position >= m_end)
            return m_runs.end();
        auto it = std::prev(m_runs.upper_bound(position));
        if (it->first == position)
            return it;
        return m_runs.emplace_hint(std::next(it), position, it->second);
    }

    std::pair<Map::iterator, Map::iterator> span(TextRange range)
    {
        const int from = std::max(range.location, m_begin);
        const int to = std::min(range.end(), m_end);
        if (from >= to)
            return {m_runs.end(), m_runs.end()};
        auto first = split(from);
        auto last = split(to);
        return {first, last};
    }

    int m_begin;
    int m_end;
    Map m_runs;
};

// The colours and texts that looks refer to by number; number 0 is none. An empty table
// allocates nothing.
class LookTables {
public:
    quint16 color(const QColor& color)
    {
        for (qsizetype i = 1; i < m_colors.size(); ++i) {
            if (m_colors[i] == color)
                return quint16(i);
        }
        if (m_colors.isEmpty())
            m_colors.append(QColor());
        m_colors.append(color);
        return quint16(m_colors.size() - 1);
    }

    quint32 text(const QString& text)
    {
        if (text.isEmpty())
            return 0;
        auto it = m_textIndex.constFind(text);
        if (it != m_textIndex.constEnd())
            return *it;
        if (m_texts.isEmpty())
            m_texts.append(QString());
        m_texts.append(text);
        return m_textIndex.insert(text, quint32(m_texts.size() - 1)).value();
    }

    const QColor& colorAt(quint16 index) const { return m_colors[index]; }
    const QString& textAt(quint32 index) const { return m_texts[index]; }
    qsizetype size() const { return m_colors.size() + m_texts.size(); }

private:
    QList<QColor> m_colors;
    QStringList m_texts;
    QHash<QString, quint32> m_textIndex;
};

} // namespace

struct MarkdownHighlighter::Fonts {
    QFont byRole[fontRoles];
    const QFont& operator[](FontRole role) const { return byRole[int(role)]; }
};

// The theme's colours as drawn, the paragraph formats of the style and the format of every
// look met so far, so that a keystroke makes none of them anew. Looks number their colours
// and texts in `tables`, which only grows while the formats made from it are kept.
struct MarkdownHighlighter::Kept {
    Appearance systemAppearance = Appearance::Light;
    Theme::Palette palette;
    Appearance appearance = Appearance::Light;
    Look base;
    LookTables tables;
    quint16 secondary = 0, markup = 0, accent = 0, code = 0; // in `tables`
    QHash<Look, QTextCharFormat> formats;
    QString language;
    QTextBlockFormat paragraph;
    QTextBlockFormat unindented;
    QTextBlockFormat heading;
    QTextBlockFormat tableRow;
    QTextBlockFormat blankLine;
    QTextBlockFormat separator;
};

namespace {

// Past this many colours and texts, or formats, the kept ones are dropped and made anew: a
// long session of wiki links and names would otherwise keep every tooltip it ever showed.
constexpr qsizetype keptLimit = 2000;

} // namespace

QTextCharFormat MarkdownHighlighter::Result::formatAt(int position) const
{
    auto it = std::upper_bound(runs.begin(), runs.end(), position,
                               [](int p, const Run& run) { return p < run.location; });
    return it == runs.begin() ? QTextCharFormat() : std::prev(it)->format;
}

QTextBlockFormat MarkdownHighlighter::Result::paragraphAt(int position) const
{
    auto it = std::upper_bound(paragraphs.begin(), paragraphs.end(), position,
                               [](int p, const ParagraphRun& run) { return p < run.location; });
    return it == paragraphs.begin() ? QTextBlockFormat() : std::prev(it)->format;
}

MarkdownHighlighter::MarkdownHighlighter(const EditorStyle& style, Services services)
    : m_services(std::move(services))
{
    setStyle(style);
}

void MarkdownHighlighter::setStyle(const EditorStyle& style)
{
    m_style = style;
    const double s = style.fontSize;
    auto fonts = std::make_shared<Fonts>();
    auto set = [&](FontRole role, QFont f) { fonts->byRole[int(role)] = std::move(f); };
    set(FontRole::Body, font(s, false, false));
    set(FontRole::Code, font(s, false, true));
    set(FontRole::Heading1, font(1.55 * s, true, false));
    set(FontRole::Heading2, font(1.3 * s, true, false));
    set(FontRole::Heading3, font(1.12 * s, true, false));
    set(FontRole::Separator, font(0.6 * s, false, false));
    set(FontRole::BlankLine, font(0.4 * s, false, false));
    set(FontRole::Footnote, font(0.75 * s, false, false));
    set(FontRole::FrontMatter, font(0.85 * s, false, true));
    m_fonts = std::move(fonts);
    m_kept.reset();
}

QFont MarkdownHighlighter::font(double size, bool bold, bool mono) const
{
    size = std::max(size, 1.0);
    // Qt sizes fonts in whole pixels.
    const auto sized = [](QFont f, double pixels) {
        f.setPixelSize(std::max(1, nearestPoint(pixels)));
        return f;
    };
    const QFont::Weight weight = bold ? QFont::DemiBold : QFont::Normal;
    const bool monoSetting = m_style.font == QLatin1String("mono");
    if (mono || monoSetting) {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setWeight(weight);
        return sized(f, monoSetting ? size : 0.9 * size);
    }
    const bool serif = m_style.font == QLatin1String("serif");
    if (!serif && m_style.font != QLatin1String("sans") && QFontDatabase::hasFamily(m_style.font)) {
        QFont f(m_style.font);
        f.setWeight(bold ? QFont::Bold : QFont::Normal);
        return sized(f, size);
    }
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (serif) {
        f.setFamilies({QStringLiteral("serif")});
        f.setStyleHint(QFont::Serif);
    }
    f.setWeight(weight);
    return sized(f, size);
}

QTextBlockFormat MarkdownHighlighter::paragraphFormat() const
{
    const double s = m_style.fontSize;
    QTextBlockFormat paragraph;
    paragraph.setLineHeight(m_style.lineSpacing * 100.0, QTextBlockFormat::ProportionalHeight);
    paragraph.setBottomMargin(m_style.bookLayout ? 0.1 * s : 0.45 * s);
    if (m_style.bookLayout)
        paragraph.setTextIndent(nearestPoint(1.6 * s));
    if (m_style.justify)
        paragraph.setAlignment(Qt::AlignJustify);
    if (m_style.hyphenate) {
        paragraph.setProperty(HyphenationProperty, 0.9);
        paragraph.setProperty(LanguageProperty, hyphenationLanguage());
    }
    return paragraph;
}

QTextCharFormat MarkdownHighlighter::baseFormat() const
{
    const Theme::Palette palette = Theme::palette(m_style.theme);
    QTextCharFormat format;
    setFont(format, (*m_fonts)[FontRole::Body]);
    format.setForeground(palette.text.resolved(palette.effectiveAppearance(m_systemAppearance)));
    if (m_style.hyphenate)
        format.setProperty(LanguageProperty, hyphenationLanguage());
    return format;
}

namespace {

using Match = QRegularExpressionMatch;

// One restyle of one work range.
class Styler {
public:
    // `text` is the part of the text from `textOffset` on that the passes read: the range,
    // the lines above it back to a line of text, and the line after it.
    Styler(const QString& text, int textOffset, int textSize, TextRange scope, const Look& base)
        : text(text), textOffset(textOffset), textSize(textSize), scope(scope),
          view(QStringView(text).mid(scope.location - textOffset, scope.length)),
          runs(scope.location, scope.end(), base)
    {
        if (scope.length > 0)
            lineStarts.append(scope.location);
        for (qsizetype i = view.indexOf(u'\n'); i >= 0 && scope.location + i + 1 < scope.end();
             i = view.indexOf(u'\n', i + 1))
            lineStarts.append(scope.location + int(i) + 1);
    }

    template <typename Body> void each(const QRegularExpression& regex, Body body) const
    {
        each(regex, view, scope.location, body);
    }

    // Whether the range holds a mark a pass needs: a keystroke's range mostly holds none, and
    // a look for one character costs less than starting a search.
    // The ASCII characters of the range are gathered in one pass when a pass first asks, so a
    // mark whose first character is absent costs no search.
    bool holds(QStringView mark) const
    {
        return (mark.isEmpty() || holds(mark.front())) && view.contains(mark);
    }
    bool holds(QChar mark) const
    {
        if (mark.unicode() >= 128)
            return view.contains(mark);
        if (!asciiKnown) {
            for (const QChar c : view) {
                if (c.unicode() < 128)
                    ascii.set(c.unicode());
            }
            asciiKnown = true;
        }
        return ascii.test(mark.unicode());
    }
    // Whether a line of the range begins, after blanks, with a character `opens` accepts; any
    // line break a search may take for one starts a line.
    template <typename Opens> bool hasLineOpening(Opens opens) const
    {
        bool lineStart = true;
        for (const QChar c : view) {
            if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
                c == QChar(0x2028) || c == QChar(0x2029)) {
                lineStart = true;
            } else if (lineStart && c != u' ' && c != u'\t') {
                if (opens(c))
                    return true;
                lineStart = false;
            }
        }
        return false;
    }

    template <typename Body>
    static void each(const QRegularExpression& regex, QStringView within, int offset, Body body)
    {
        for (auto it = regex.globalMatch(within); it.hasNext();) {
            const Match match = it.next();
            if (match.capturedLength(0) > 0)
                body(match, offset);
        }
    }

    static TextRange group(const Match& match, int offset, int n)
    {
        if (match.capturedStart(n) < 0)
            return {};
        return {offset + int(match.capturedStart(n)), int(match.capturedLength(n))};
    }

    template <typename Change> void modify(TextRange range, Change change) { runs.modify(range, change); }

    void foreground(TextRange range, quint16 color)
    {
        runs.modify(range, [=](Look& l) { l.foreground = color; });
    }

    void markup(TextRange range, quint16 color)
    {
        runs.modify(range, [=](Look& l) {
            l.foreground = color;
            l.markup = true;
        });
    }

    void font(TextRange range, FontRole role)
    {
        runs.modify(range, [=](Look& l) { l.setFont(role); });
    }

    void bold(TextRange range)
    {
        runs.modify(range, [](Look& l) { l.bold = true; });
    }

    void italic(TextRange range)
    {
        runs.modify(range, [](Look& l) { l.italic = true; });
    }

    // Paragraph attributes belong to the paragraph's first unit, as in the text system.
    void paragraph(TextRange range, const QTextBlockFormat& format)
    {
        auto it = std::lower_bound(lineStarts.begin(), lineStarts.end(), range.location);
        for (; it != lineStarts.end() && *it < range.end(); ++it)
            paragraphs[*it] = format;
    }

    // The unit at a position of the whole text, within the part read.
    QChar at(int position) const { return text[position - textOffset]; }
    QStringView slice(int from, int length) const { return QStringView(text).mid(from - textOffset, length); }

    const QString& text;
    const int textOffset;
    const int textSize; // of the whole text
    const TextRange scope;
    const QStringView view;
    LookRuns runs;
    LookTables tables;
    QList<int> lineStarts;
    QHash<int, QTextBlockFormat> paragraphs;
    mutable std::bitset<128> ascii; // the ASCII characters of the range, once asciiKnown
    mutable bool asciiKnown = false;
};

QTextCharFormat toFormat(const Look& look, const LookTables& tables, const MarkdownHighlighter::Fonts& fonts,
                         const QString& language)
{
    QTextCharFormat f;
    const QFont& font = fonts[look.font];
    setFont(f, font);
    if (look.bold && font.weight() < QFont::Bold)
        f.setFontWeight(QFont::Bold);
    if (look.italic)
        f.setFontItalic(true);
    if (look.foreground)
        f.setForeground(tables.colorAt(look.foreground));
    if (look.background)
        f.setBackground(tables.colorAt(look.background));
    switch (look.underline) {
    case Underline::None:
        break;
    case Underline::Single:
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        break;
    case Underline::Dash:
        f.setUnderlineStyle(QTextCharFormat::DashUnderline);
        break;
    case Underline::Dot:
        f.setUnderlineStyle(QTextCharFormat::DotLine);
        break;
    }
    if (look.underlineColor)
        f.setUnderlineColor(tables.colorAt(look.underlineColor));
    if (look.strike)
        f.setFontStrikeOut(true);
    // A footnote reference sits 0.3 of the font size higher; Qt counts in percent of its own
    // size, which is 0.75 of the font size.
    if (look.raised)
        f.setBaselineOffset(0.3 / 0.75 * 100.0);
    if (look.tooltip)
        f.setToolTip(tables.textAt(look.tooltip));
    if (look.href) {
        f.setAnchor(true);
        f.setAnchorHref(tables.textAt(look.href));
    }
    if (look.markup)
        f.setProperty(MarkdownHighlighter::MarkupProperty, true);
    if (look.author)
        f.setProperty(MarkdownHighlighter::AuthorProperty, tables.textAt(look.author));
    if (look.language)
        f.setProperty(MarkdownHighlighter::LanguageProperty, language);
    if (look.verbatim)
        f.setProperty(MarkdownHighlighter::VerbatimProperty, true);
    return f;
}

TextRange intersection(TextRange a, TextRange b)
{
    const int from = std::max(a.location, b.location);
    const int to = std::min(a.end(), b.end());
    return from < to ? TextRange{from, to - from} : TextRange{from, 0};
}

// Where the search for "first line after a heading" must begin so that it pairs headings
// and lines exactly as a search from the top of the text would: back over blank lines and
// headings to the nearest line of text.
bool breaksLine(QChar unit)
{
    return unit == u'\n' || unit == u'\r' || unit == QChar(0x2029);
}

int afterHeadingSearchStart(const TextReader& text, int from)
{
    // A range that starts inside a line (a stretch of a very long one) pairs nothing above it.
    if (from > 0 && !breaksLine(text.at(from - 1)))
        return from;
    const QRegularExpression& heading = patterns().heading;
    int start = from;
    while (start > 0) {
        const int previous = text.lastIndexOf(u'\n', start - 2) + 1;
        const QString line = text.mid(previous, start - 1 - previous);
        if (!line.trimmed().isEmpty() && !heading.match(line).hasMatch())
            break;
        start = previous;
    }
    return start;
}

} // namespace

QString MarkdownHighlighter::hyphenationLanguage() const
{
    return m_style.spellLanguage == QLatin1String("auto") ? QStringLiteral("cs") : m_style.spellLanguage;
}

const MarkdownHighlighter::Kept& MarkdownHighlighter::kept() const
{
    if (m_kept && m_kept->systemAppearance == m_systemAppearance && m_kept->tables.size() < keptLimit &&
        m_kept->formats.size() < keptLimit &&
        (!Theme::isCustom(m_style.theme) || Theme::palette(m_style.theme) == m_kept->palette))
        return *m_kept;
    auto kept = std::make_shared<Kept>();
    kept->systemAppearance = m_systemAppearance;
    kept->palette = Theme::palette(m_style.theme);
    kept->appearance = kept->palette.effectiveAppearance(m_systemAppearance);
    kept->base.language = m_style.hyphenate;
    const auto color = [&](const ThemeColor& c) { return kept->tables.color(c.resolved(kept->appearance)); };
    kept->base.foreground = color(kept->palette.text);
    kept->secondary = color(kept->palette.secondary);
    kept->markup = color(kept->palette.markup);
    kept->accent = color(kept->palette.accent);
    kept->code = color(Theme::code());
    kept->language = hyphenationLanguage();
    kept->paragraph = paragraphFormat();
    kept->unindented = kept->paragraph;
    kept->unindented.setTextIndent(0);
    const double s = m_style.fontSize;
    kept->heading.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    kept->heading.setTopMargin(0.5 * s);
    kept->heading.setBottomMargin(0.35 * s);
    kept->tableRow.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    kept->tableRow.setBottomMargin(1.0);
    kept->blankLine.setLineHeight(nearestPoint(0.45 * s), QTextBlockFormat::FixedHeight);
    kept->separator.setLineHeight(nearestPoint(1.6 * s), QTextBlockFormat::FixedHeight);
    kept->separator.setTopMargin(1.4 * s);
    kept->separator.setBottomMargin(1.4 * s);
    m_kept = std::move(kept);
    return *m_kept;
}

// What every pass reads: the range's runs and paragraphs, the colours of the theme, the
// paragraph formats of the style, and the author marks that survive every restyle.
struct MarkdownHighlighter::Work : Styler {
    struct KeptAuthor {
        TextRange range;
        quint32 kind;
        bool ai;
    };

    Work(const QString& text, int textOffset, int textSize, TextRange scope, const Look& base,
         const Theme::Palette& palette, Appearance appearance, const QTextBlockFormat& paragraph,
         double fontSize)
        : Styler(text, textOffset, textSize, scope, base), palette(palette), appearance(appearance),
          bodyParagraph(paragraph), unindented(paragraph), s(fontSize)
    {
    }

    quint16 color(const ThemeColor& c, double alpha = 1.0)
    {
        QColor resolved = c.resolved(appearance);
        if (alpha < 1.0)
            resolved.setAlphaF(float(alpha));
        return tables.color(resolved);
    }

    void restoreAuthors(TextRange within)
    {
        for (const KeptAuthor& author : kept)
            modify(intersection(author.range, within), [&](Look& l) { l.author = author.kind; });
    }

    // Styles the inner text of each match and marks its two delimiters.
    template <typename StyleInner> void delimited(const QRegularExpression& regex, StyleInner styleInner)
    {
        each(regex, [&](const Match& m, int o) {
            styleInner(group(m, o, 2));
            markup(group(m, o, 1), markupColor);
            markup(group(m, o, 3), markupColor);
        });
    }

    const Theme::Palette palette;
    const Appearance appearance;
    const QTextBlockFormat bodyParagraph;
    // The body paragraph with no first-line indent, from the kept ones.
    QTextBlockFormat unindented;
    const double s; // the font size
    QList<KeptAuthor> kept;
    int afterHeadingStart = 0; // where the search for the line after a heading begins
    quint16 secondary = 0, markupColor = 0, accent = 0, codeColor = 0;
};

MarkdownHighlighter::Result MarkdownHighlighter::highlight(const QString& text,
                                                           const std::optional<TextEdit>& edited,
                                                           const QList<AuthorRun>& authors,
                                                           HighlightRange::Markers* markers) const
{
    return highlight(StringTextSource(text), edited, authors, markers);
}

MarkdownHighlighter::Result MarkdownHighlighter::highlight(const TextSource& source,
                                                           const std::optional<TextEdit>& edited,
                                                           const QList<AuthorRun>& authors,
                                                           HighlightRange::Markers* markers) const
{
    const TextRange scope = HighlightRange::workRange(source, edited, markers);
    // The passes read the range, the lines above it that pair a heading with the line after
    // it, and the line below it that tells a table's header row.
    const TextReader reader(source);
    const int size = reader.size();
    const int searchStart = afterHeadingSearchStart(reader, scope.location);
    int readEnd = size;
    if (scope.end() > 0 && scope.end() < size && !breaksLine(reader.at(scope.end() - 1))) {
        readEnd = scope.end(); // a stretch of a very long line: the line below is far
    } else if (scope.end() < size) {
        const int lineEnd = reader.indexOf(u'\n', scope.end() + 1);
        readEnd = lineEnd < 0 ? size : lineEnd + 1;
    }
    const QString* whole = source.whole();
    const QString read = whole ? *whole : source.mid(searchStart, readEnd - searchStart);
    const int readOffset = whole ? 0 : searchStart;
    const Kept& kept = this->kept();
    const Theme::Palette& palette = kept.palette;
    Work work(read, readOffset, size, scope, kept.base, palette, kept.appearance, kept.paragraph, m_style.fontSize);
    work.afterHeadingStart = searchStart;
    work.tables = kept.tables;
    work.unindented = kept.unindented;

    for (const AuthorRun& author : authors) {
        const TextRange inside = intersection({author.location, author.length}, scope);
        if (inside.length > 0 && !author.kind.isEmpty())
            work.kept.append({inside, work.tables.text(author.kind), author.kind == QLatin1String("ai")});
    }
    work.restoreAuthors(scope);
    if (scope.length == 0)
        return finish(work);

    work.secondary = kept.secondary;
    work.markupColor = kept.markup;
    work.accent = kept.accent;
    work.codeColor = kept.code;

    stylePartSeparators(work);  // 1
    styleBookLayout(work);      // 2-5
    styleHeadings(work);        // 6
    styleTableRows(work);       // 7
    styleQuotes(work);          // 8
    styleListMarkers(work);     // 9
    styleHorizontalRules(work); // 10
    styleEmphasis(work);        // 11-13
    styleLinks(work);           // 14
    styleWikiLinks(work);       // 15
    styleEntities(work);        // 16
    styleInlineCode(work);      // 17
    styleFootnotes(work);       // 18-19
    styleComments(work);        // 20
    styleFencedCode(work);      // 21
    styleFrontMatter(work);     // 22
    styleAuthorship(work);      // 23
    return finish(work);
}

MarkdownHighlighter::Result MarkdownHighlighter::finish(Work& work) const
{
    // The kept formats refer to colours and texts by number in the table they were made from,
    // so the table that numbered the looks is kept with them.
    Kept& kept = *m_kept;
    kept.tables = work.tables;
    Result result{work.scope, {}, {}};
    result.runs.reserve(work.runs.size());
    work.runs.forEachRun([&](int from, int to, const Look& look) {
        auto it = kept.formats.constFind(look);
        if (it == kept.formats.constEnd())
            it = kept.formats.insert(look, toFormat(look, kept.tables, *m_fonts, kept.language));
        result.runs.append({from, to - from, *it});
    });
    result.paragraphs.reserve(work.lineStarts.size());
    for (int start : work.lineStarts)
        result.paragraphs.append({start, work.paragraphs.value(start, work.bodyParagraph)});
    return result;
}

// 1. Part separators of a group edited as one text. Only separator lines inside the range
// are styled, so looking for the character there spares a search of the whole text.
void MarkdownHighlighter::stylePartSeparators(Work& work) const
{
    if (!work.view.contains(compositeSeparatorChar))
        return;
    const QTextBlockFormat& separator = m_kept->separator;
    const quint16 clear = work.tables.color(QColor(Qt::transparent));
    work.each(patterns().compositeSeparator, [&](const Match& m, int o) {
        const TextRange line = Styler::group(m, o, 0);
        work.modify(line, [&](Look& l) {
            l.foreground = clear;
            l.setFont(FontRole::Separator);
        });
        work.paragraph(line, separator);
    });
}

// 2-5. Book layout: small blank lines, no indent where a paragraph does not continue one.
void MarkdownHighlighter::styleBookLayout(Work& work) const
{
    if (!m_style.bookLayout)
        return;
    const Patterns& re = patterns();
    const QTextBlockFormat& blank = m_kept->blankLine;
    work.each(re.blankLine, [&](const Match& m, int o) {
        const TextRange line = Styler::group(m, o, 0);
        work.paragraph(line, blank);
        work.font(line, FontRole::BlankLine);
    });
    const int searchStart = work.afterHeadingStart;
    Styler::each(re.afterHeading, work.slice(searchStart, work.scope.end() - searchStart), searchStart,
                 [&](const Match& m, int o) {
                     const TextRange first = Styler::group(m, o, 1);
                     if (first.location >= work.scope.location)
                         work.paragraph(first, work.unindented);
                 });
    work.each(re.list,
              [&](const Match& m, int o) { work.paragraph(Styler::group(m, o, 0), work.unindented); });
    work.each(re.quote,
              [&](const Match& m, int o) { work.paragraph(Styler::group(m, o, 0), work.unindented); });
}

// 6. Headings.
void MarkdownHighlighter::styleHeadings(Work& work) const
{
    const QTextBlockFormat& headingParagraph = m_kept->heading;
    static constexpr FontRole headingFonts[] = {FontRole::Heading1, FontRole::Heading2, FontRole::Heading3};
    if (!work.holds(u'#'))
        return;
    work.each(patterns().heading, [&](const Match& m, int o) {
        const TextRange line = Styler::group(m, o, 0);
        const TextRange hashes = Styler::group(m, o, 1);
        work.font(line, headingFonts[std::min(hashes.length, 3) - 1]);
        work.paragraph(line, headingParagraph);
        work.foreground(hashes, work.markupColor);
        int end = hashes.end();
        while (end < line.end() && (work.at(end) == u' ' || work.at(end) == u'\t'))
            ++end;
        work.modify({hashes.location, end - hashes.location}, [](Look& l) { l.markup = true; });
    });
}

// 7. Table rows: a header row is bold, the separator row and the pipes are marks.
void MarkdownHighlighter::styleTableRows(Work& work) const
{
    if (!work.holds(u'|'))
        return;
    const QTextBlockFormat& rowParagraph = m_kept->tableRow;
    const QString& text = work.text;
    work.each(patterns().tableRow, [&](const Match& m, int o) {
        const TextRange row = Styler::group(m, o, 0);
        work.font(row, FontRole::Code);
        work.paragraph(row, rowParagraph);
        const QStringView rowText = work.slice(row.location, row.length);
        if (MarkdownTable::isSeparator(rowText.toString())) {
            work.foreground(row, work.markupColor);
            return;
        }
        const int next = row.end() + 1 - work.textOffset;
        if (row.end() + 1 < work.textSize) {
            qsizetype nextEnd = text.indexOf(u'\n', next);
            if (nextEnd < 0)
                nextEnd = text.size();
            if (MarkdownTable::isSeparator(text.mid(next, nextEnd - next)))
                work.bold(row);
        }
        for (qsizetype i = rowText.indexOf(u'|'); i >= 0; i = rowText.indexOf(u'|', i + 1))
            work.foreground({row.location + int(i), 1}, work.markupColor);
    });
}

// 8. Quotes.
void MarkdownHighlighter::styleQuotes(Work& work) const
{
    if (!work.holds(u'>'))
        return;
    work.each(patterns().quote, [&](const Match& m, int o) {
        const TextRange line = Styler::group(m, o, 0);
        work.foreground(line, work.secondary);
        work.italic(line);
        work.foreground(Styler::group(m, o, 1), work.accent);
    });
}

// 9. List markers.
void MarkdownHighlighter::styleListMarkers(Work& work) const
{
    if (!work.hasLineOpening([](QChar c) { return c == u'-' || c == u'*' || c == u'+' || c.isDigit(); }))
        return;
    work.each(patterns().list,
              [&](const Match& m, int o) { work.foreground(Styler::group(m, o, 1), work.accent); });
}

// 10. Horizontal rules.
void MarkdownHighlighter::styleHorizontalRules(Work& work) const
{
    if (!work.holds(u"---") && !work.holds(u"***") && !work.holds(u"___"))
        return;
    work.each(patterns().hr,
              [&](const Match& m, int o) { work.foreground(Styler::group(m, o, 0), work.markupColor); });
}

// 11-13. Emphasis and strike-through; the delimiters are marks.
void MarkdownHighlighter::styleEmphasis(Work& work) const
{
    const Patterns& re = patterns();
    if (work.holds(u'*') || work.holds(u'_')) {
        work.delimited(re.bold, [&](TextRange r) { work.bold(r); });
        work.delimited(re.italic, [&](TextRange r) { work.italic(r); });
    }
    if (work.holds(u"~~"))
        work.delimited(re.strike, [&](TextRange r) { work.modify(r, [](Look& l) { l.strike = true; }); });
}

// 14. Links; an image keeps its syntax visible.
void MarkdownHighlighter::styleLinks(Work& work) const
{
    if (!work.holds(u"]("))
        return;
    work.each(patterns().link, [&](const Match& m, int o) {
        work.modify(Styler::group(m, o, 2), [&](Look& l) {
            l.foreground = work.accent;
            l.underline = Underline::Single;
        });
        const TextRange opener = Styler::group(m, o, 1), closer = Styler::group(m, o, 3);
        if (opener.length == 1) {
            work.markup(opener, work.markupColor);
            work.markup(closer, work.markupColor);
        } else {
            work.foreground(opener, work.markupColor);
            work.foreground(closer, work.markupColor);
        }
    });
}

// 15. Wiki links: solid when the sheet exists, dashed and paler when a click would create it.
void MarkdownHighlighter::styleWikiLinks(Work& work) const
{
    if (!work.holds(u"[["))
        return;
    const quint16 paleAccent = work.color(work.palette.accent, 0.55);
    work.each(WikiLinks::regex(), [&](const Match& m, int o) {
        const QString target = m.captured(1);
        const bool exists = !m_services.linkExists || m_services.linkExists(target);
        const TextRange whole = Styler::group(m, o, 0);
        const TextRange alias = Styler::group(m, o, 2);
        const TextRange display = alias.length > 0 ? alias : Styler::group(m, o, 1);
        const QUrl url = WikiLinks::url(TextTools::trimmedSpaces(target));
        const quint32 tooltip = work.tables.text(
            exists ? QCoreApplication::translate("MarkdownHighlighter", "Otevřít list „%1“").arg(target)
                   : QCoreApplication::translate("MarkdownHighlighter",
                                                 "List „%1“ zatím neexistuje – kliknutím ho vytvoříte")
                         .arg(target));
        const quint32 href = url.isValid() ? work.tables.text(url.toString(QUrl::FullyEncoded)) : 0;
        work.modify(display, [&](Look& l) {
            l.foreground = exists ? work.accent : paleAccent;
            l.underline = exists ? Underline::Single : Underline::Dash;
            l.tooltip = tooltip;
            if (href)
                l.href = href;
        });
        work.markup({whole.location, 2}, work.markupColor);
        work.markup({whole.end() - 2, 2}, work.markupColor);
        if (alias.length > 0 && alias.location > whole.location + 2)
            work.markup({whole.location + 2, alias.location - whole.location - 2}, work.markupColor);
    });
}

// 16. Character and place names, except inside wiki links.
void MarkdownHighlighter::styleEntities(Work& work) const
{
    if (!m_services.entities)
        return;
    for (const EntityPattern& pattern : m_services.entities()) {
        const bool character = pattern.kind == EntityKind::character;
        const quint16 underline = work.color(character ? EditorColors::teal() : EditorColors::green(), 0.8);
        const quint32 tooltip = work.tables.text(pattern.tooltip);
        work.each(pattern.regex, [&](const Match& m, int o) {
            const TextRange name = Styler::group(m, o, 0);
            if (work.runs.at(name.location).href)
                return;
            work.modify(name, [&](Look& l) {
                l.underline = Underline::Dot;
                l.underlineColor = underline;
                l.tooltip = tooltip;
            });
        });
    }
}

// 17. Inline code; neither it nor its backticks are spell-checked.
void MarkdownHighlighter::styleInlineCode(Work& work) const
{
    if (!work.holds(u'`'))
        return;
    work.each(patterns().code, [&](const Match& m, int o) {
        work.modify(Styler::group(m, o, 2), [&](Look& l) {
            l.setFont(FontRole::Code);
            l.foreground = work.codeColor;
            l.verbatim = true;
        });
        work.markup(Styler::group(m, o, 1), work.markupColor);
        work.markup(Styler::group(m, o, 3), work.markupColor);
    });
}

// 18-19. Footnote references and definitions.
void MarkdownHighlighter::styleFootnotes(Work& work) const
{
    if (!work.holds(u"[^"))
        return;
    const Patterns& re = patterns();
    work.each(re.footnoteRef, [&](const Match& m, int o) {
        work.modify(Styler::group(m, o, 0), [&](Look& l) {
            l.foreground = work.accent;
            l.raised = true;
            l.setFont(FontRole::Footnote);
        });
    });
    work.each(re.footnoteDef, [&](const Match& m, int o) {
        work.foreground(Styler::group(m, o, 0), work.secondary);
        work.foreground(Styler::group(m, o, 1), work.accent);
    });
}

// 20. Comments.
void MarkdownHighlighter::styleComments(Work& work) const
{
    if (!work.holds(u"{>>"))
        return;
    const quint16 commentBackground = work.color(EditorColors::yellow(), 0.22);
    work.each(patterns().comment, [&](const Match& m, int o) {
        const TextRange comment = Styler::group(m, o, 0);
        work.modify(comment, [&](Look& l) {
            l.background = commentBackground;
            l.foreground = work.secondary;
        });
        work.modify({comment.location, 3}, [](Look& l) { l.markup = true; });
        work.modify({comment.end() - 3, 3}, [](Look& l) { l.markup = true; });
    });
}

// 21. Fenced code: everything earlier passes set inside is replaced; authorship stays.
void MarkdownHighlighter::styleFencedCode(Work& work) const
{
    if (!work.holds(u"```"))
        return;
    Look codeBlock;
    codeBlock.setFont(FontRole::Code);
    codeBlock.foreground = work.codeColor;
    codeBlock.verbatim = true;
    work.each(patterns().fence, [&](const Match& m, int o) {
        const TextRange block = Styler::group(m, o, 0);
        work.runs.replace(block, codeBlock);
        work.paragraph(block, work.bodyParagraph);
        work.restoreAuthors(block);
    });
}

// 22. Front matter, only when the restyle starts at the top.
void MarkdownHighlighter::styleFrontMatter(Work& work) const
{
    // A range from the top holds the whole block: the work range of an edit near a block
    // is all of the text.
    if (work.scope.location != 0 || work.textOffset != 0 || !work.text.startsWith(QLatin1String("---")))
        return;
    const Match block = patterns().frontMatter.match(work.text);
    if (!block.hasMatch())
        return;
    const TextRange range = Styler::group(block, 0, 0);
    Look frontMatter;
    frontMatter.setFont(FontRole::FrontMatter);
    frontMatter.foreground = work.secondary;
    work.runs.replace(range, frontMatter);
    work.paragraph(range, work.bodyParagraph);
    Styler::each(patterns().yamlKey, work.slice(range.location, range.length), range.location,
                 [&](const Match& m, int o) { work.foreground(Styler::group(m, o, 0), work.accent); });
}

// 23. Authorship tints.
void MarkdownHighlighter::styleAuthorship(Work& work) const
{
    if (!m_style.showAuthorship)
        return;
    const quint16 ai = work.color(EditorColors::purple(), 0.09),
                  paste = work.color(EditorColors::blue(), 0.08);
    for (const Work::KeptAuthor& author : work.kept) {
        work.modify(author.range, [&](Look& l) {
            if (author.ai)
                l.foreground = work.secondary;
            l.background = author.ai ? ai : paste;
        });
    }
}
