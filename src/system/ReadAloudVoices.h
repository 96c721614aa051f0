#pragma once

#include <QList>
#include <QString>
#include <optional>

// The voices read-aloud offers, the one it uses and how fast it speaks.
namespace ReadAloudVoices {

struct Voice {
    QString identifier;
    QString name;
    QString language; // "cs", "en-gb", …
    enum class Quality { standard, enhanced, premium } quality = Quality::standard;
    bool operator==(const Voice&) const = default;
};

// The installed voices for Czech, Slovak and English: Czech first, then Slovak, then the
// rest; better voices first within a language; then by name, compared by character codes.
QList<Voice> offered(const QList<Voice>& installed);

// The chosen voice while it is installed; else the first Czech voice offered; else the
// platform's Czech voice, which may be none.
std::optional<Voice> defaultVoice(const QList<Voice>& installed, const QString& chosenIdentifier,
                                  const std::optional<Voice>& platformCzech = std::nullopt);

// The speed for a rate factor (0.1 to 1.0 in the settings): minimum + (maximum − minimum) ×
// factor × 0.6, in single precision.
float rate(float minimum, float maximum, double factor);
// The stored factor; a missing value, or one that is not a number, counts as 0.5.
double rateSetting();
QString voiceSetting();

} // namespace ReadAloudVoices
