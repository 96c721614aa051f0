#pragma once

#include <QString>

// The 21 editor settings as one value. Every editor is built from it and restyles when a new
// value differs from the one it has.
struct EditorStyle {
    QString font = QStringLiteral("serif"); // a family name, or "serif", "sans", "mono"
    double fontSize = 17;
    double lineWidth = 38; // column width in multiples of the font size
    bool smartQuotes = true;
    bool autoPair = true;
    bool autoNBSP = true;
    bool showInvisibles = true;
    QString spellLanguage = QStringLiteral("cs"); // a language code or "auto"
    bool styleCheck = false;
    QString theme = QStringLiteral("auto");
    double lineSpacing = 1.32; // line height multiple
    bool typingSounds = false;
    bool hideMarkup = false;
    bool showAuthorship = false;
    QString styleRules =
        QStringLiteral("comma,grammar,repetition,longSentence,filler,officialese,anglicism,passive,spacing");
    bool bookLayout = false;
    bool justify = false;
    bool hyphenate = false;
    QString focusUnit = QStringLiteral("paragraph");
    bool highlightLine = false;
    bool czechProofing = true;

    bool operator==(const EditorStyle&) const = default;

    // The current values of the editor settings (Settings::instance()).
    static EditorStyle fromSettings();
};
