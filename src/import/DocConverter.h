#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Old Word documents (.doc) through LibreOffice, when it is installed: the file is copied into
// a fresh working folder and converted to DOCX by a headless LibreOffice with a throw-away
// profile that forbids macros, waited for up to a timeout. Used by the rich document reader.
namespace DocConverter {

constexpr int defaultTimeoutMs = 120'000;

// The LibreOffice program found on the PATH; empty when there is none.
QString program();
// The DOCX bytes; nothing with the reason when LibreOffice is missing, fails or takes too long.
std::optional<QByteArray> toDocx(const QString& path, QString* error, int timeoutMs = defaultTimeoutMs);

} // namespace DocConverter
