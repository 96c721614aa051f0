/*
 * Builds the settings group for the voice and speed of read-aloud and plays a sample with them.
 * The picker and the slider write each change to the settings at once, so there is no step to
 * apply them. The engine passed in is used only during construction, for its list of voices; the
 * sample speaks through a second engine, made on the first click and owned by this widget.
 */
#include "system/widgets/SpeechSettings.h"

#include "platform/Settings.h"
#include "shell/CommandTable.h"
#include "system/ReadAloudEngine.h"
#include "system/ReadAloudVoices.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <cmath>

namespace {

const QString voiceKey = QStringLiteral("speechVoice");
const QString rateKey = QStringLiteral("speechRate");
// The slider counts hundredths of the rate factor, 0.1 to 1.0.
constexpr int rateSteps = 100;

// QLocale falls back to the C locale for a code it does not know; the bare code is then shown
// instead of a misleading name.
QString languageName(const QString& code)
{
    const QLocale locale(code);
    if (locale.language() == QLocale::C)
        return code;
    return locale.nativeLanguageName();
}

// The result is appended directly to the voice's label, so it brings its own leading space, and a
// standard voice adds nothing.
QString qualityNote(ReadAloudVoices::Voice::Quality quality)
{
    switch (quality) {
    case ReadAloudVoices::Voice::Quality::premium:
        return SpeechSettings::tr(" – prémiový");
    case ReadAloudVoices::Voice::Quality::enhanced:
        return SpeechSettings::tr(" – vylepšený");
    case ReadAloudVoices::Voice::Quality::standard:
        break;
    }
    return {};
}

} // namespace

SpeechSettings::SpeechSettings(ReadAloudEngine& engine, QWidget* parent) : QGroupBox(tr("Předčítání"), parent)
{
    auto* form = new QFormLayout(this);
    m_voice = new QComboBox(this);
    m_voice->addItem(tr("Výchozí český"), QString());
    const QList<ReadAloudVoices::Voice> voices =
        ReadAloudVoices::offered(engine.installedVoices());
    for (const ReadAloudVoices::Voice& voice : voices) {
        m_voice->addItem(voice.name + QStringLiteral(" (") + languageName(voice.language) + QLatin1Char(')') +
                             qualityNote(voice.quality),
                         voice.identifier);
    }
    // findData gives -1 for a saved voice that is no longer offered, and qMax turns that into 0,
    // the default entry. The saved value stays as it is, because activated fires only when the
    // user picks an entry.
    m_voice->setCurrentIndex(qMax(0, m_voice->findData(ReadAloudVoices::voiceSetting())));
    connect(m_voice, &QComboBox::activated, this,
            [this](int index) { Settings::instance().setValue(voiceKey, m_voice->itemData(index)); });
    form->addRow(tr("Hlas"), m_voice);

    auto* rateRow = new QWidget(this);
    auto* rateLayout = new QHBoxLayout(rateRow);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    m_rate = new QSlider(Qt::Horizontal, rateRow);
    m_rate->setRange(10, rateSteps);
    // Rounded, not cut: 0.29 * 100 is slightly below 29 in floating point and would otherwise
    // become 28. The value is set before the signal is connected, so loading the setting does not
    // write it back.
    m_rate->setValue(int(std::lround(ReadAloudVoices::rateSetting() * rateSteps)));
    connect(m_rate, &QSlider::valueChanged, this,
            [](int value) { Settings::instance().setValue(rateKey, double(value) / rateSteps); });
    m_try = new QPushButton(tr("Vyzkoušet"), rateRow);
    connect(m_try, &QPushButton::clicked, this, &SpeechSettings::trySample);
    rateLayout->addWidget(m_rate, 1);
    rateLayout->addWidget(m_try);
    form->addRow(tr("Rychlost"), rateRow);

    auto* note = new QLabel(tr("Předčítání spustíte v nabídce Text → Předčítat%1.")
                                .arg(CommandTable::shortcutSuffix(CommandTable::Command::readAloud)),
                            this);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    note->setFont(small);
    form->addRow(note);
}

void SpeechSettings::trySample()
{
    // A sampler of its own: it marks nothing and leaves a reading in the editor alone.
    if (!m_tester)
        m_tester = new ReadAloudEngine(ReadAloudEngine::Output::playback, this);
    // Another click during the sample starts it again from the beginning.
    m_tester->stop();
    // A known reason is shown in words; an engine that is unavailable without giving one only
    // beeps.
    if (const QString reason = m_tester->unavailableReason(); !reason.isEmpty()) {
        QMessageBox::information(this, tr("Předčítání"), reason);
        return;
    }
    if (!m_tester->isAvailable()) {
        QApplication::beep();
        return;
    }
    const auto voice =
        ReadAloudVoices::defaultVoice(m_tester->installedVoices(), ReadAloudVoices::voiceSetting());
    // The speed comes from the slider itself, where 55 means 0.55, while the voice is read from
    // the settings.
    const float speed = ReadAloudVoices::rate(ReadAloudEngine::minimumRate, ReadAloudEngine::maximumRate,
                                              double(m_rate->value()) / rateSteps);
    if (!m_tester->speak(tr("Byl pozdní večer – první máj – večerní máj – byl lásky čas."), voice, speed))
        QApplication::beep();
}
