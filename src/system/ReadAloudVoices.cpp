/*
 * Chooses and orders voices for reading aloud and computes the speaking rate. `offered` filters
 * and sorts the installed voices, and `defaultVoice` builds on that order when the user's choice
 * is not installed. The two setting readers supply the stored choice and rate factor.
 */
#include "system/ReadAloudVoices.h"

#include "platform/Settings.h"

#include <algorithm>

namespace ReadAloudVoices {

namespace {

int languageGroup(const QString& language)
{
    if (language.startsWith(u"cs"))
        return 0;
    if (language.startsWith(u"sk"))
        return 1;
    return 2;
}

} // namespace

QList<Voice> offered(const QList<Voice>& installed)
{
    QList<Voice> voices;
    for (const Voice& voice : installed) {
        if (voice.language.startsWith(u"cs") || voice.language.startsWith(u"sk") ||
            voice.language.startsWith(u"en"))
            voices.append(voice);
    }
    // Voices equal in group, quality and name keep their installed order, because the sort is
    // stable.
    std::stable_sort(voices.begin(), voices.end(), [](const Voice& a, const Voice& b) {
        const int groupA = languageGroup(a.language), groupB = languageGroup(b.language);
        if (groupA != groupB)
            return groupA < groupB;
        if (a.quality != b.quality)
            return a.quality > b.quality;
        return a.name < b.name; // QString compares UTF-16 code units, without a locale
    });
    return voices;
}

std::optional<Voice> defaultVoice(const QList<Voice>& installed, const QString& chosenIdentifier,
                                  const std::optional<Voice>& platformCzech)
{
    if (!chosenIdentifier.isEmpty()) {
        // Searches all installed voices, so a choice in a language that `offered` leaves out is
        // still honoured.
        for (const Voice& voice : installed) {
            if (voice.identifier == chosenIdentifier)
                return voice;
        }
    }
    // The list is already sorted, so the first Czech voice is also the one of the best quality.
    for (const Voice& voice : offered(installed)) {
        if (voice.language.startsWith(u"cs"))
            return voice;
    }
    return platformCzech;
}

// With 80 to 450 and a factor of 0.5 this is 80 + 370 × 0.5 × 0.6 = 191; a factor of 1.0 gives
// 302, so the maximum is not reached within the settings' range.
float rate(float minimum, float maximum, double factor)
{
    return minimum + (maximum - minimum) * float(factor) * 0.6f;
}

double rateSetting()
{
    bool number = false;
    const double value = Settings::instance().value(QStringLiteral("speechRate")).toDouble(&number);
    return number ? value : 0.5;
}

QString voiceSetting()
{
    return Settings::instance().stringValue(QStringLiteral("speechVoice"));
}

} // namespace ReadAloudVoices
