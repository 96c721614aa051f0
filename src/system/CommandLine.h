#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

// The sub-commands of the `vellora` executable, the Linux form of the design's intents and
// Services entry:
//   vellora new-sheet --text TEXT [--group GROUP]
//   vellora append --title TITLE --text TEXT
//   vellora capture [--text TEXT | --selection]
//   vellora --help | --version
// A running Vellora takes them over D-Bus; without one, new-sheet and append work on the
// library folder directly and the process ends with a status (0 done, 1 refused or failed,
// 2 wrong arguments). capture opens the quick-capture panel of the running program, or starts
// the program with it. Any other word is refused with the usage (status 2); only the toolkit's
// own options (a session manager restarts the program with "-session ID") pass to a launch.
namespace CommandLine {

struct Request {
    enum class Kind { none, newSheet, append, capture, help, version, invalid };
    Kind kind = Kind::none;
    QString text;
    QString group;
    QString title;
    bool selection = false;
    QString error; // for `invalid`: what is wrong, in Czech
};

// `arguments` without the program name.
Request parse(const QStringList& arguments);

struct Outcome {
    int status = 0;
    QString message;
};

// new-sheet and append: through the running program when one answers on the bus, else on
// the library folder itself.
Outcome run(const Request& request, QDBusConnection bus = QDBusConnection::sessionBus());
// Hands the text to the running program's quick capture; false when none answers.
bool sendCapture(const QString& text, QDBusConnection bus = QDBusConnection::sessionBus());

// What `vellora --help` prints, also after a refused command line.
QString usage();
// What `vellora --version` prints.
QString version();

// The sentence of an empty capture, also shown as a notification.
QString nothingToSend();

} // namespace CommandLine
