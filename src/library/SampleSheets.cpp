/*
 * Supplies two fixed Czech Markdown texts as strings compiled into the program, with no file read
 * and no state kept.
 */
#include "library/SampleSheets.h"

namespace SampleSheets {

QString welcome()
{
    // The compiler joins the pieces into one string, so the space ending a piece separates words:
    // "ukáže " and "hned" would otherwise run together. Shortcuts and the folder name are plain
    // text here and have to be changed by hand when the program changes them.
    return QStringLiteral(
        "# Vítejte v Vellorau\n"
        "\n"
        "Vellora je klidné místo pro vaše texty. Píšete v **Markdownu** – formátování se ukáže "
        "hned, a text přitom zůstává čistý.\n"
        "\n"
        "## Jak to funguje\n"
        "\n"
        "- Vlevo je *knihovna* se skupinami, listy do nich přetahujete myší.\n"
        "- Uprostřed je seznam listů, vpravo editor.\n"
        "- Všechno se ukládá samo.\n"
        "\n"
        "## Vaše texty jsou soubory\n"
        "\n"
        "Každý list je obyčejný soubor `.md` a každá skupina složka. Knihovna je v Dokumentech "
        "ve složce *Vellora*. V nastavení (Ctrl+,) ji můžete přesunout do jiné složky, třeba do "
        "takové, kterou synchronizujete, a psát na více počítačích.\n"
        "\n"
        "## Pro češtinu\n"
        "\n"
        "Když píšete uvozovky, vkládají se \"české uvozovky\". Příkaz *Text → Česká typografie* "
        "(Ctrl+Shift+Y) navíc doplní nezlomitelné mezery za předložky v, k, s, z a u, výpustky... "
        "i pomlčky -- stačí psát.\n"
        "\n"
        "> Tip: Vyzkoušejte režim soustředění (Ctrl+Shift+F) a psací stroj (Ctrl+Shift+T). "
        "Přehled se statistikami a cílem otevřete zkratkou Ctrl+3.\n"
        "\n"
        "Hezké psaní!\n");
}

QString chapter()
{
    // The one-letter words carry the no-break spaces that Czech typography would give them.
    return QStringLiteral("# Kapitola první\n"
                          "\n"
                          "Byl pozdní večer – první máj. V\u00a0lese bylo ticho a\u00a0nad rybníkem "
                          "ležela mlha.\n");
}

} // namespace SampleSheets
