/*
 * Turns a typographic style into a CSS sheet and moves user styles to and from the settings as
 * JSON. A save runs from setCustom through listToJson to writeStyle, a load from custom through
 * listFromJson to readStyle, so the keys on both sides have to stay in step. current() only reads
 * an id from the settings and looks it up among the built-in styles, then among the user's. css()
 * joins rules worked out from the fields with a block of constant ones; paper, margin and page
 * numbers do not reach it.
 */
#include "export/ExportStyle.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "platform/Settings.h"

namespace {

// Holds only the id of the chosen style, while the definitions of user styles sit under the second
// key. An id can therefore outlive the style it names, and current() then falls back.
const QString kStyleKey = QStringLiteral("exportStyle");
const QString kStylesKey = QStringLiteral("exportStyles");

// The parameters follow the order of the struct's fields. Neighbours share a type (size and line
// height, justify and indent), so two swapped arguments would still compile.
ExportStyle makeBuiltin(const char* id, const char* name, const char* font, double fontSize,
                        double lineHeight, bool justify, bool indent, const char* headingFont,
                        double headingScale, bool headingCenter, const char* paper, double margin)
{
    ExportStyle style;
    style.id = QString::fromUtf8(id);
    style.name = QString::fromUtf8(name);
    style.builtin = true;
    style.font = QString::fromUtf8(font);
    style.fontSize = fontSize;
    style.lineHeight = lineHeight;
    style.justify = justify;
    style.indent = indent;
    style.headingFont = QString::fromUtf8(headingFont);
    style.headingScale = headingScale;
    style.headingCenter = headingCenter;
    style.paper = QString::fromUtf8(paper);
    style.margin = margin;
    style.pageNumbers = true;
    return style;
}

// Numbers in the style sheet always use a decimal point, whatever the interface language.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Reads the fields in turn and stops at the first key that is missing or of another type, so after
// false `style` may be partly overwritten and must be dropped. Only types are checked, not ranges,
// and unknown keys are ignored.
bool readStyle(const QJsonValue& value, ExportStyle& style)
{
    if (!value.isObject())
        return false;
    const QJsonObject o = value.toObject();
    auto str = [&](const char* key, QString& out) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString())
            return false;
        out = v.toString();
        return true;
    };
    // JSON has a single number type, so a size written as 12 passes isDouble and reads back as
    // 12.0.
    auto num = [&](const char* key, double& out) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isDouble())
            return false;
        out = v.toDouble();
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isBool())
            return false;
        out = v.toBool();
        return true;
    };
    // A key added to this chain becomes required: a list stored earlier without it would then be
    // refused as a whole.
    return str("id", style.id) && str("name", style.name) && flag("builtin", style.builtin) &&
           str("font", style.font) && num("fontSize", style.fontSize) &&
           num("lineHeight", style.lineHeight) && flag("justify", style.justify) &&
           flag("indent", style.indent) && str("headingFont", style.headingFont) &&
           num("headingScale", style.headingScale) && flag("headingCenter", style.headingCenter) &&
           str("paper", style.paper) && num("margin", style.margin) && flag("pageNumbers", style.pageNumbers);
}

// Must write each key that readStyle asks for, with the same spelling and JSON type, or the list
// cannot be read back. The order of the keys does not matter.
QJsonObject writeStyle(const ExportStyle& style)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), style.id);
    o.insert(QStringLiteral("name"), style.name);
    o.insert(QStringLiteral("builtin"), style.builtin);
    o.insert(QStringLiteral("font"), style.font);
    o.insert(QStringLiteral("fontSize"), style.fontSize);
    o.insert(QStringLiteral("lineHeight"), style.lineHeight);
    o.insert(QStringLiteral("justify"), style.justify);
    o.insert(QStringLiteral("indent"), style.indent);
    o.insert(QStringLiteral("headingFont"), style.headingFont);
    o.insert(QStringLiteral("headingScale"), style.headingScale);
    o.insert(QStringLiteral("headingCenter"), style.headingCenter);
    o.insert(QStringLiteral("paper"), style.paper);
    o.insert(QStringLiteral("margin"), style.margin);
    o.insert(QStringLiteral("pageNumbers"), style.pageNumbers);
    return o;
}

// Sizes here are mostly in em and so follow the body size: inline code in 12 pt text comes out at
// .88 × 12 = 10.56 pt. Some rules rely on outranking simpler ones: `table+p` restores a top margin
// where the plain `p` rule sets none, and `.footnotes hr:after` removes the ornament that
// `hr:after` adds.
const char* const kFixedRules =
    "blockquote{border-left:3px solid #ccc;margin:1em 0;padding-left:1em;color:#555;font-style:italic}\n"
    "code{font-family:\"SF Mono\",Menlo,monospace;font-size:.88em;background:#f3f3f3;padding:.1em .3em;"
    "border-radius:3px}\n"
    "pre code{display:block;padding:1em;white-space:pre-wrap}\n"
    "hr{border:0;text-align:center;margin:1.5em 0}\n"
    "hr:after{content:\"⁂\";color:#888}\n"
    ".titlepage{text-align:center;padding-top:30%}\n"
    ".booktitle{font-size:2.4em;margin-bottom:.4em}\n"
    ".author{font-size:1.2em;font-style:italic;color:#444}\n"
    ".newpage{page-break-before:always;break-before:page}\n"
    ".colophon{font-size:.8em;color:#555;padding-top:60%}\n"
    ".colophon p{margin:0 0 .2em;text-indent:0}\n"
    "img{max-width:100%;height:auto;display:block;margin:1em auto}\n"
    "sup.fnref{font-size:.7em;line-height:0}\n"
    "sup.fnref a{text-decoration:none;color:inherit}\n"
    ".footnotes{font-size:.85em;color:#444;margin-top:2em;text-align:left}\n"
    ".footnotes hr{text-align:left;width:30%;margin:0 0 .5em}\n"
    ".footnotes hr:after{content:none}\n"
    "table{border-collapse:collapse;margin:1em 0;font-size:.95em;hyphens:manual;-webkit-hyphens:manual}\n"
    "th,td{border:1px solid #c8c8c8;padding:.3em .7em;vertical-align:top;hyphens:none;-webkit-hyphens:none;"
    "text-align:left}\n"
    "th{background:#f2f2f2;font-weight:600;white-space:nowrap}\n"
    "table+p,table+h1,table+h2,table+h3{margin-top:1em}\n"
    "@media print{body{max-width:none;margin:0;padding:0}}";

} // namespace

// The stored name is itself the translation key, so a built-in style without a translation shows
// its Czech name. A user's style is returned untouched, even if it is called the same as a
// built-in one.
QString ExportStyle::displayName() const
{
    // The built-in names, for the translation catalogue; the style keeps its Czech name.
    static constexpr const char* builtinNames[] = {
        QT_TRANSLATE_NOOP("ExportStyle", "Kniha"),
        QT_TRANSLATE_NOOP("ExportStyle", "Vellora pro nakladatele"),
        QT_TRANSLATE_NOOP("ExportStyle", "Kniha A5"), QT_TRANSLATE_NOOP("ExportStyle", "Moderní")};
    // The array is there for the tool that collects translatable texts; the lookup below goes by
    // `name`. A new built-in style needs its name in both places, spelled alike.
    Q_UNUSED(builtinNames);
    return builtin ? QCoreApplication::translate("ExportStyle", name.toUtf8().constData()) : name;
}

// Built on the first call and shared from then on, so returned references stay valid. The first
// entry doubles as the fallback of current() and of ExportStylesLogic::selected, so reordering the
// list changes the default.
const QList<ExportStyle>& ExportStyle::builtins()
{
    static const QList<ExportStyle> styles = {
        makeBuiltin("kniha", "Kniha", "New York", 12.0, 1.55, false, false, "sans", 1.0, false, "A4", 21.0),
        makeBuiltin("nakladatel", "Vellora pro nakladatele", "Times New Roman", 12.0, 1.8, false, true,
                    "same", 0.9, false, "A4", 25.0),
        makeBuiltin("a5", "Kniha A5", "Iowan Old Style", 10.5, 1.45, true, true, "same", 0.9, true, "A5",
                    15.0),
        makeBuiltin("moderni", "Moderní", "Avenir Next", 11.0, 1.6, false, false, "sans", 1.1, false, "A4",
                    25.0),
    };
    return styles;
}

// A sans-serif family added here must also be named in stack(), which gives families it does not
// know a serif fallback.
const QStringList& ExportStyle::fonts()
{
    static const QStringList list = {"New York",    "Iowan Old Style", "Charter",         "Palatino",
                                     "Georgia",     "Baskerville",     "Times New Roman", "Helvetica Neue",
                                     "Avenir Next", "Gill Sans"};
    return list;
}

const QStringList& ExportStyle::papers()
{
    static const QStringList list = {"A4", "A5", "B5", "Letter"};
    return list;
}

// `ok` is cleared before anything else, so each early return reports failure. An empty array is a
// success and also returns an empty list; only `ok` tells it from broken input.
QList<ExportStyle> ExportStyle::listFromJson(const QByteArray& json, bool* ok)
{
    if (ok)
        *ok = false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // An object at the top level is valid JSON and raises no parse error, hence the separate test
    // for an array.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return {};
    QList<ExportStyle> styles;
    for (const QJsonValue& value : doc.array()) {
        ExportStyle style;
        if (!readStyle(value, style))
            return {};
        styles.append(style);
    }
    if (ok)
        *ok = true;
    return styles;
}

// An empty list becomes "[]", which listFromJson accepts again.
QByteArray ExportStyle::listToJson(const QList<ExportStyle>& styles)
{
    QJsonArray array;
    for (const ExportStyle& style : styles)
        array.append(writeStyle(style));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Decodes the setting anew on each call. No `ok` is passed on, so a caller cannot tell a damaged
// value from an empty list.
QList<ExportStyle> ExportStyle::custom()
{
    const QVariant stored = Settings::instance().value(kStylesKey);
    if (!stored.isValid() || stored.isNull())
        return {};
    // setCustom stores text, but a value held as raw bytes is taken as it is. A type without a
    // text form turns into an empty string, which then fails to parse.
    const QByteArray json =
        stored.typeId() == QMetaType::QByteArray ? stored.toByteArray() : stored.toString().toUtf8();
    return listFromJson(json);
}

// Replaces the whole stored list, so a caller that changes one style has to pass the others along.
void ExportStyle::setCustom(const QList<ExportStyle>& styles)
{
    // JSON has no form for an infinite or undefined number: such a list cannot be stored, and
    // the key is removed rather than written in a form that no longer reads back.
    for (const ExportStyle& s : styles) {
        // These are the struct's four floating-point fields; a new one belongs here too. Qt writes
        // a non-finite number as null, which readStyle refuses, and that would make the whole list
        // unreadable.
        for (double value : {s.fontSize, s.lineHeight, s.headingScale, s.margin}) {
            if (!std::isfinite(value)) {
                Settings::instance().remove(kStylesKey);
                return;
            }
        }
    }
    // Kept as JSON text so that the settings file stays readable.
    Settings::instance().setValue(kStylesKey, QString::fromUtf8(listToJson(styles)));
}

// Built-in ids are tried first, so a user style cannot take the place of one, and the JSON is
// decoded only when none of them matches.
ExportStyle ExportStyle::current()
{
    const QString id = Settings::instance().stringValue(kStyleKey);
    for (const ExportStyle& style : builtins()) {
        if (style.id == id)
            return style;
    }
    for (const ExportStyle& style : custom()) {
        if (style.id == id)
            return style;
    }
    return builtins().first();
}

// Each list ends in a generic family, so text still gets a similar face where the named font is
// absent. "Gill Sans" falls back to sans-serif fonts, while "Charter" gives
// "Charter",Georgia,serif.
QString ExportStyle::stack(const QString& family)
{
    if (family == QLatin1String("New York"))
        return QStringLiteral("\"New York\",\"Iowan Old Style\",Georgia,serif");
    if (family == QLatin1String("Times New Roman"))
        return QStringLiteral("\"Times New Roman\",Times,serif");
    const QString quoted = QLatin1Char('"') + family + QLatin1Char('"');
    if (family == QLatin1String("Helvetica Neue") || family == QLatin1String("Avenir Next") ||
        family == QLatin1String("Gill Sans"))
        return quoted + QStringLiteral(",-apple-system,\"Helvetica Neue\",sans-serif");
    return quoted + QStringLiteral(",Georgia,serif");
}

QString ExportStyle::css() const
{
    const QString body = stack(font);
    const QString headingFamily =
        headingFont == QLatin1String("same")
            ? body
            : QStringLiteral("-apple-system,\"SF Pro Display\",\"Helvetica Neue\",sans-serif");
    QStringList lines;
    // The size keeps one decimal and the line height two: the built-in "a5" gives 10.5pt and 1.45.
    // Finer differences between styles do not show in the sheet.
    lines << QStringLiteral("body{font-family:") + body + QStringLiteral(";font-size:") + fixed(fontSize, 1) +
                 QStringLiteral("pt;line-height:") + fixed(lineHeight, 2) +
                 QStringLiteral(";color:#1d1d1f;max-width:40em;margin:2em auto;padding:0 1em;hyphens:auto;"
                                "-webkit-hyphens:auto;text-align:") +
                 (justify ? QStringLiteral("justify") : QStringLiteral("left")) + QLatin1Char('}');
    lines << QStringLiteral("h1,h2,h3,h4{font-family:") + headingFamily +
                 QStringLiteral(
                     ";line-height:1.25;hyphens:manual;-webkit-hyphens:manual;page-break-after:avoid;"
                     "break-after:avoid;text-align:") +
                 (headingCenter ? QStringLiteral("center") : QStringLiteral("left")) + QLatin1Char('}');
    // The factors fix the ratio between the levels and headingScale stretches them together: at
    // 0.9, h1 is 1.53em, h2 1.17em and h3 0.99em, just under the body size. For h4 only the
    // family, spacing and alignment rules above apply.
    lines << QStringLiteral("h1{font-size:") + fixed(1.7 * headingScale, 2) +
                 QStringLiteral("em;margin:0 0 .8em}");
    lines << QStringLiteral("h2{font-size:") + fixed(1.3 * headingScale, 2) +
                 QStringLiteral("em;margin:1.4em 0 .6em}");
    lines << QStringLiteral("h3{font-size:") + fixed(1.1 * headingScale, 2) +
                 QStringLiteral("em;margin:1.2em 0 .5em}");
    // Indented paragraphs touch, and only one that directly follows another is indented, so the
    // first after a heading, quote or list starts flush. Without indents a gap of .7em separates
    // them.
    if (indent) {
        lines << QStringLiteral("p{margin:0;orphans:2;widows:2}");
        lines << QStringLiteral("p+p{text-indent:1.5em}");
    } else {
        lines << QStringLiteral("p{margin:0 0 .7em;orphans:2;widows:2}");
    }
    // Must come after the body rule: the print rule at its end has the same specificity, and only
    // its later place lets it lift the 40em width, margin and padding on paper.
    lines << QString::fromUtf8(kFixedRules);
    return lines.join(QLatin1Char('\n'));
}

// Covers the same fields as the defaulted operator==, so equal styles hash alike. Mixing in
// anything that operator== ignores would break lookups in hashed containers.
size_t qHash(const ExportStyle& s, size_t seed)
{
    return qHashMulti(seed, s.id, s.name, s.builtin, s.font, s.fontSize, s.lineHeight, s.justify, s.indent,
                      s.headingFont, s.headingScale, s.headingCenter, s.paper, s.margin, s.pageNumbers);
}
