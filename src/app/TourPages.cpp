/*
 * Builds the tour's pages as plain data and turns the emphasis in their lines into rich text.
 * `pages` looks up the translations and shortcuts on each call, so a list already made keeps the
 * texts it was built with. The asterisks stay in the points' lines until `richText` gets them.
 */
#include "app/TourPages.h"

#include "shell/CommandTable.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace TourPages {

namespace {

// The context has to match the one in the translation files; a text with no translation comes back
// as its Czech source.
QString tr(const char* text)
{
    return QCoreApplication::translate("TourPages", text);
}

using CommandTable::Command;

} // namespace

QList<Page> pages()
{
    using CommandTable::shortcutSuffix;
    // A shortcut named in the middle of a line is dropped with its words when it is not bound.
    const QString typography = CommandTable::shortcutText(Command::typography);
    // The typography line has its shortcut inside the sentence, so it chooses between two whole
    // texts; the other shortcuts are added after the translated line and need no second text.
    return {
        {"pencil.and.scribble",
         tr("Vítejte v Vellorau"),
         tr("Klidné místo pro vaše texty – od deníku po román. Každý list je obyčejný soubor Markdown ve "
            "složce, kterou máte pod kontrolou."),
         {{"folder", tr("Knihovna je složka na disku")},
          {"arrow.triangle.2.circlepath", tr("Ukládá se samo, změny z jiných aplikací se načtou")},
          {"ipad.and.iphone", tr("Složku můžete synchronizovat mezi počítači, listy zůstanou stejné")}}},
        {"books.vertical",
         tr("Knihovna, skupiny, listy"),
         tr("Vlevo jsou skupiny, uprostřed jejich listy a vpravo editor. Listy přetahujete mezi skupinami, "
            "pořadí kapitol měníte myší."),
         {{"paintpalette", tr("Skupině dáte ikonu, emoji a barvu v kontextovém menu")},
          {"rectangle.grid.2x2",
           tr("Nástěnka ukáže kapitoly jako kartičky") + shortcutSuffix(Command::board)},
          {"link", tr("[[Odkazy]] mezi listy a kartotéka postav a míst")}}},
        {"textformat",
         tr("Pište v Markdownu"),
         tr("Formátování je vidět hned, text zůstává čistý. České uvozovky a nezlomitelné mezery Vellora "
            "vkládá sám."),
         {{"number", tr("# Nadpis, **tučně**, *kurzíva*, > citace")},
          {"textformat.abc", typography.isEmpty() ? tr("Česká typografie celého listu")
                                                  : tr("Česká typografie celého listu: %1").arg(typography)},
          {"book", tr("Knižní sazba, dělení slov a šest motivů v Nastavení")}}},
        {"scope",
         tr("Soustřeďte se na psaní"),
         tr("Když je potřeba, zmizí všechno kromě textu."),
         {{"scope",
           tr("Režim soustředění zvýrazní odstavec, větu nebo řádek") + shortcutSuffix(Command::focusMode)},
          {"character.cursor.ibeam",
           tr("Psací stroj drží řádek uprostřed") + shortcutSuffix(Command::typewriter)},
          {"target", tr("Cíle listů a skupin, psací sprinty a kalendář psaní")}}},
        {"paperplane",
         tr("A pak to pustit do světa"),
         tr("Hotový text vyexportujete nebo rovnou publikujete."),
         {{"doc.richtext", tr("Word, PDF, EPUB a HTML ve stylu, který si vyberete")},
          {"globe", tr("Blogy na WordPressu a Ghostu, mikroblog přes Micropub, export pro Hugo a Jekyll")},
          {"lock", tr("Soukromé listy zamknete heslem")}}},
    };
}

// Walks the matches from left to right, with `from` at the end of the last one. In "# Nadpis,
// **tučně**, *kurzíva*" the first match covers positions 10 to 19, so the ten characters before it
// are copied as text, the word turns bold and `from` becomes 19; the second match starts at 21.
QString richText(const QString& line)
{
    // The double asterisks must be tried first: the single form would also match "**tučně**" and
    // leave an asterisk inside the italic text. The lazy groups stop at the nearest closing mark,
    // which keeps two emphasised words in one line apart.
    static const QRegularExpression emphasis(QStringLiteral("\\*\\*(.+?)\\*\\*|\\*(.+?)\\*"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    QString html;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = emphasis.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Each piece is escaped on its own before the tags are added; escaping the finished string
        // would turn the tags into visible text.
        html += line.mid(from, match.capturedStart() - from).toHtmlEscaped();
        // A group needs at least one character, so an empty first group means that the italic form
        // matched.
        if (match.capturedLength(1) > 0)
            html += QStringLiteral("<b>") + match.captured(1).toHtmlEscaped() + QStringLiteral("</b>");
        else
            html += QStringLiteral("<i>") + match.captured(2).toHtmlEscaped() + QStringLiteral("</i>");
        from = match.capturedEnd();
    }
    // A line without emphasis passes through here whole, since `from` is still 0; an asterisk with
    // no partner stays as typed.
    return html + line.mid(from).toHtmlEscaped();
}

} // namespace TourPages
