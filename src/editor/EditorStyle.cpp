/*
 * Copies the stored editor settings into one value, a snapshot that does not follow later changes,
 * so a caller has to ask again to see them. Each field is assigned, which leaves the struct's own
 * defaults to values built elsewhere.
 */
#include "editor/EditorStyle.h"

#include "platform/Settings.h"

EditorStyle EditorStyle::fromSettings()
{
    const Settings& s = Settings::instance();
    // A field added to the struct needs a line here as well, or it keeps its default whatever is
    // stored. Keys are plain strings that can differ from the field, as "justifyText" does for
    // justify.
    EditorStyle style;
    style.font = s.stringValue("editorFont");
    style.fontSize = s.doubleValue("fontSize");
    style.lineWidth = s.doubleValue("lineWidth");
    style.smartQuotes = s.boolValue("smartQuotes");
    style.autoPair = s.boolValue("autoPair");
    style.autoNBSP = s.boolValue("autoNBSP");
    style.showInvisibles = s.boolValue("showInvisibles");
    style.spellLanguage = s.stringValue("spellLanguage");
    style.styleCheck = s.boolValue("styleCheck");
    style.theme = s.stringValue("editorTheme");
    style.lineSpacing = s.doubleValue("lineSpacing");
    style.typingSounds = s.boolValue("typingSounds");
    style.hideMarkup = s.boolValue("hideMarkup");
    style.showAuthorship = s.boolValue("showAuthorship");
    style.styleRules = s.stringValue("styleRules");
    style.bookLayout = s.boolValue("bookLayout");
    style.justify = s.boolValue("justifyText");
    style.hyphenate = s.boolValue("hyphenate");
    style.focusUnit = s.stringValue("focusUnit");
    style.highlightLine = s.boolValue("highlightLine");
    style.czechProofing = s.boolValue("czechProofing");
    return style;
}
