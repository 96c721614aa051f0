/*
 * Turns error numbers and system wordings into translated messages. A file's error string is
 * matched against the C library's wording of a fixed set of codes, and a match goes through the
 * same switch that serves plain error numbers.
 */
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace SystemError {

namespace {

// The errors a writer meets with files, and the ones their wording is looked up among.
constexpr int knownCodes[] = {ENAMETOOLONG, ENOSPC, EDQUOT, EACCES, EPERM,  EROFS, ENOENT,
                              EEXIST,       EISDIR, ENOTDIR, EIO,   EMFILE, ENFILE, ELOOP};

} // namespace

QString text(int code)
{
    switch (code) {
    case ENAMETOOLONG:
        return QCoreApplication::translate("SystemError", "název souboru je příliš dlouhý");
    case ENOSPC:
        return QCoreApplication::translate("SystemError", "na disku není místo");
    case EDQUOT:
        return QCoreApplication::translate("SystemError", "byla překročena kvóta disku");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("SystemError", "k souboru nebo složce nemáte oprávnění");
    case EROFS:
        return QCoreApplication::translate("SystemError", "disk je jen pro čtení");
    case ENOENT:
        return QCoreApplication::translate("SystemError", "soubor nebo složka neexistuje");
    case EEXIST:
        return QCoreApplication::translate("SystemError", "soubor už existuje");
    case EISDIR:
        return QCoreApplication::translate("SystemError", "na místě souboru je složka");
    case ENOTDIR:
        return QCoreApplication::translate("SystemError", "část cesty není složka");
    case EIO:
        return QCoreApplication::translate("SystemError", "disk ohlásil chybu čtení nebo zápisu");
    case EMFILE:
    case ENFILE:
        return QCoreApplication::translate("SystemError", "je otevřeno příliš mnoho souborů");
    case ELOOP:
        return QCoreApplication::translate("SystemError", "cesta obsahuje příliš mnoho odkazů");
    default:
        // Any other code keeps the C library's wording, decoded from the locale's encoding.
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

QString fromSystemText(const QString& systemText)
{
    // The match is exact, so the text must have been worded in the locale strerror uses now. "No
    // space left on device" equals the wording of ENOSPC and yields "na disku není místo". A code
    // the switch handles but this list lacks would come back untranslated.
    for (const int code : knownCodes) {
        if (systemText == QString::fromLocal8Bit(std::strerror(code)))
            return text(code);
    }
    // TextFile compares the result with the original text to see that nothing matched.
    return systemText;
}

QString ofFile(const QFileDevice& file)
{
    return fromSystemText(file.errorString());
}

} // namespace SystemError
