#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "lock/LockInfo.h"
#include "lock/LockKey.h"

// The stateless functions of the sheet lock: key derivation, the locked-file form of a
// sheet or version file, and the check value that tells whether a key is the library's.
// Nothing here reports an error: a failure gives nothing (or false).
//
// The locked-file form: the fixed 120-byte header (magic line, a Czech notice saying where
// the text can be read, an empty line), then the base64 of the AES-256-GCM combined box
// (12-byte nonce, ciphertext, 16-byte tag, no additional data) of the text's UTF-8 bytes in
// lines of at most 76 characters joined by LF, then one LF.
namespace SheetCrypto {

inline constexpr int SaltSize = 16;
inline constexpr int NonceSize = 12;
inline constexpr int TagSize = 16;

// "VELLORA-ZAMCENO-1"; a text is in the locked form exactly when it begins with it.
QString magic();
// Magic, LF, notice, LF, LF: 120 bytes in UTF-8.
QString header();
bool isLocked(const QString& text);

// PBKDF2-HMAC-SHA256 over the password's NFC UTF-8 bytes, 32 bytes of output. Nothing when
// the count is outside the bounds of LockInfo::roundsAllowed (such a count only comes from
// an edited file) or the derivation fails.
std::optional<LockKey> deriveKey(const QString& password, const QByteArray& salt, qint64 rounds);
// 16 bytes from the system's secure random source; empty if the source fails.
QByteArray randomSalt();

// The complete locked text, with a fresh nonce each time.
std::optional<QString> seal(const QString& text, const LockKey& key);
// The plain text of a locked text, or nothing (not locked, no payload, bad base64, box too
// short, wrong key, damaged, not UTF-8). A key with a previous key tries that one second. The header may end
// in "\n\n" or, when another tool converted its lines, "\r\n\r\n"; characters outside the base64 alphabet are
// skipped.
std::optional<QString> open(const QString& lockedText, const LockKey& key);

// A key sealed under another key, as base64 without line breaks (empty if sealing fails),
// and back. An unfinished password change keeps each of its two keys sealed under the other.
QString wrapKey(const LockKey& key, const LockKey& under);
std::optional<LockKey> unwrapKey(const QString& wrapped, const LockKey& under);

// The check value: base64 (no line breaks) of the sealed verification text; empty if
// sealing fails.
QString makeCheck(const LockKey& key);
// True when the check value, decoded strictly, opens under the key. The authenticated
// open is what proves the key, so a check made by another build around another constant
// verifies as well.
bool verify(const LockKey& key, const QString& check);
// The record's form: false also when its rounds are out of bounds.
bool verify(const LockKey& key, const LockInfo& info);

// What a sheet file's text installs into its sheet: whether it is locked, whether it
// stays sealed, and the text to show (empty while sealed). Without a key a locked text
// stays sealed.
struct DiskText {
    bool encrypted = false;
    bool sealed = false;
    QString content;
};
DiskText read(const QString& raw, const LockKey* key);

} // namespace SheetCrypto
