#pragma once

#include <QString>

class QFileDevice;

// The operating system's errors in the interface language. The C library and Qt word them in
// the process's C locale (English, mostly), which would put "File name too long" into a Czech
// message. The texts are lower-case: they follow a colon ("Nový list nelze vytvořit: …").
namespace SystemError {

// The text of an error number (errno); the system's own wording for the rare ones without ours.
QString text(int code);
// The text of the error a file reported: Qt keeps the system's wording, not the number, so the
// number is found again from the wording.
QString ofFile(const QFileDevice& file);
// The same for a system's wording already taken from a file or a library.
QString fromSystemText(const QString& systemText);

} // namespace SystemError
