#pragma once

class QObject;

// What the editor needs of read-aloud: typing in the text view being read stops the reading.
// Until read-aloud is installed nothing is ever being read.
class ReadAloudControl {
public:
    virtual ~ReadAloudControl() = default;
    // Whether the given text view is being read aloud now.
    virtual bool isReading(const QObject* textView) const = 0;
    // Stops the voice at once and ends the reading (its highlight goes too).
    virtual void stop() = 0;

    static ReadAloudControl& installed();
    static void install(ReadAloudControl* control);
};
