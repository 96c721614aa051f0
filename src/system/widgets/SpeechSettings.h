#pragma once

#include <QGroupBox>

class QComboBox;
class QPushButton;
class QSlider;
class ReadAloudEngine;

// The voice and the speed of read-aloud, with a short sample to hear them.
class SpeechSettings : public QGroupBox {
    Q_OBJECT
public:
    // The voices offered are those `engine` finds installed.
    explicit SpeechSettings(ReadAloudEngine& engine, QWidget* parent = nullptr);

    QComboBox* voicePicker() const { return m_voice; }
    QSlider* rateSlider() const { return m_rate; }
    QPushButton* tryButton() const { return m_try; }

private:
    void trySample();

    QComboBox* m_voice = nullptr;
    QSlider* m_rate = nullptr;
    QPushButton* m_try = nullptr;
    ReadAloudEngine* m_tester = nullptr;
};
