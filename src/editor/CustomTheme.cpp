/*
 * Keeps the user's themes in one settings value and converts them between JSON, theme files, hex
 * text and QColor. The first all() or save() fills a cache shared by the whole process; after
 * that, reads come from the cache and a save updates cache and setting together. Entries that do
 * not parse stay in the cache beside the themes and are written back with them.
 */
#include "editor/CustomTheme.h"

#include "editor/Theme.h"
#include "platform/Settings.h"

#include <QJsonDocument>
#include <QUuid>
#include <cmath>

namespace {

const QString settingsKey = QStringLiteral("customThemes");
// Stored entries that could not be read: kept so that saving the list does not lose them.
const QString keptAsideKey = QStringLiteral("customThemesUnreadable");

struct Cache {
    bool filled = false;
    QList<CustomTheme> themes;
    QJsonArray unreadable;
};

Cache& cache()
{
    static Cache shared;
    return shared;
}

void fill(Cache& c)
{
    // Set before reading, so a missing or broken setting also counts as read and is not tried
    // again until reload().
    c.filled = true;
    c.themes.clear();
    c.unreadable = {};
    const QVariant stored = Settings::instance().value(settingsKey);
    if (!stored.isValid())
        return;
    const QByteArray data = stored.toByteArray();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Valid JSON that is not an array ends here too. Blank data is not set aside, as it would
    // replace an earlier kept value with nothing.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        // The whole value is unreadable: set it aside before a save can overwrite it.
        if (!data.trimmed().isEmpty())
            Settings::instance().setValue(keptAsideKey, data);
        return;
    }
    // Readable and unreadable entries are split, each in stored order: [A, bad, B] loads as A, B
    // and is written back as [A, B, bad].
    for (const QJsonValue& entry : document.array()) {
        const auto theme = entry.isObject() ? CustomTheme::fromJson(entry.toObject()) : std::nullopt;
        if (theme)
            c.themes.append(*theme);
        else
            c.unreadable.append(entry);
    }
}

int channel(double component)
{
    // Clamping first keeps the result within 0 to 255, so hex() gets exactly two digits per
    // channel; 0.5 becomes 127.5 and rounds to 128.
    return int(std::round(std::clamp(component, 0.0, 1.0) * 255.0));
}

} // namespace

std::optional<CustomTheme> CustomTheme::fromJson(const QJsonObject& object)
{
    static const char* const textKeys[] = {"id",        "name",   "background", "text",
                                           "secondary", "markup", "accent"};
    // Only the type is checked. A colour that makes no sense still loads, and color() later turns
    // it into grey.
    for (const char* key : textKeys) {
        if (!object.value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    if (!object.value(QLatin1String("dark")).isBool())
        return std::nullopt;
    CustomTheme theme;
    theme.id = object.value("id").toString();
    theme.name = object.value("name").toString();
    theme.background = object.value("background").toString();
    theme.text = object.value("text").toString();
    theme.secondary = object.value("secondary").toString();
    theme.markup = object.value("markup").toString();
    theme.accent = object.value("accent").toString();
    theme.dark = object.value("dark").toBool();
    return theme;
}

QJsonObject CustomTheme::toJson() const
{
    return {{"id", id},
            {"name", name},
            {"background", background},
            {"text", text},
            {"secondary", secondary},
            {"markup", markup},
            {"accent", accent},
            {"dark", dark}};
}

QByteArray CustomTheme::toFileData() const
{
    // QJsonObject keeps its keys sorted, which is the order theme files are written in.
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

std::optional<CustomTheme> CustomTheme::fromFileData(const QByteArray& data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

QList<CustomTheme> CustomTheme::all()
{
    Cache& c = cache();
    if (!c.filled)
        fill(c);
    return c.themes;
}

void CustomTheme::save(const QList<CustomTheme>& themes)
{
    Cache& c = cache();
    // Needed even though the themes are replaced: without it, a save before the first all() would
    // write the list without the unreadable entries.
    if (!c.filled)
        fill(c);
    c.themes = themes;
    QJsonArray array;
    for (const CustomTheme& theme : themes)
        array.append(theme.toJson());
    for (const QJsonValue& entry : c.unreadable)
        array.append(entry);
    Settings::instance().setValue(settingsKey, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void CustomTheme::reload()
{
    cache() = Cache{};
}

QColor CustomTheme::color(const QString& text)
{
    static const QColor grey(128, 128, 128);
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto trimmable = [](QChar ch) { return ch == u'#' || ch == u' '; };
    while (begin < end && trimmable(text.at(begin)))
        ++begin;
    while (end > begin && trimmable(text.at(end - 1)))
        --end;
    QString digits = text.mid(begin, end - begin);
    // Short form, each digit twice: "#F80" becomes "FF8800", which is 255, 136, 0.
    if (digits.size() == 3) {
        QString doubled;
        for (QChar ch : digits)
            doubled.append(ch).append(ch);
        digits = doubled;
    }
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-')) {
        negative = digits.front() == u'-';
        digits.remove(0, 1);
    }
    // Without this, text with no digits would come out as black, the value 0.
    if (digits.isEmpty())
        return grey;
    quint64 value = 0;
    for (QChar ch : digits) {
        int digit = -1;
        if (ch >= u'0' && ch <= u'9')
            digit = ch.unicode() - u'0';
        else if (ch >= u'a' && ch <= u'f')
            digit = ch.unicode() - u'a' + 10;
        else if (ch >= u'A' && ch <= u'F')
            digit = ch.unicode() - u'A' + 10;
        if (digit < 0)
            return grey;
        value = value * 16 + quint64(digit);
        // Checked after each digit, so the value never grows far enough to overflow. Leading zeros
        // do not count towards the limit.
        if (value > 0xFFFFFFFFull)
            return grey;
    }
    // A minus sign is accepted only before zero: "-0" is black, "-1" is grey.
    if (negative && value != 0)
        return grey;
    // Takes the low 24 bits, so the alpha of "#80FF0000" is ignored and the result is opaque red.
    // Fewer digits fill from the right: "FF" is blue.
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

QString CustomTheme::hex(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return QString::asprintf("#%02X%02X%02X", channel(rgb.redF()), channel(rgb.greenF()),
                             channel(rgb.blueF()));
}

CustomTheme CustomTheme::copy(const QString& id, const QString& name, Appearance system)
{
    const Theme::Palette palette = Theme::palette(id);
    // Settled once for the whole copy, so the dark flag and the five colours come from the same
    // appearance.
    const Appearance appearance = palette.effectiveAppearance(system);
    CustomTheme theme;
    theme.id = newId();
    theme.name = name;
    theme.dark = appearance == Appearance::Dark;
    auto opaque = [](QColor c) {
        c.setAlphaF(1.0f);
        return c;
    };
    theme.background = hex(palette.background.resolved(appearance));
    theme.text = hex(palette.text.resolved(appearance));
    theme.secondary = hex(palette.secondary.resolved(appearance));
    theme.markup = hex(opaque(palette.markup.resolved(appearance)));
    theme.accent = hex(palette.accent.resolved(appearance));
    return theme;
}

CustomTheme CustomTheme::copy(const QString& id, const QString& name)
{
    return copy(id, name, Theme::systemAppearance());
}

QString CustomTheme::newId()
{
    // Only the UUID is put in upper case; the prefix stays as written.
    return QStringLiteral("vlastni-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
