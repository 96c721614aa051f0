/*
 * Seals and opens text, keys and the check value through one pair of helpers, sealBytes() and
 * openBytes(), which handle the binary box; the public functions add the base64 and, for sheets,
 * the header and line breaks. A password becomes a key in deriveKey(), verify() tells whether that
 * key fits the record, and open() or read() then uses it. The GCM tag is the sole judge of a key:
 * a wrong key and a damaged box look the same. The functions share no state, and buffers that held
 * plain bytes are overwritten on the way out.
 */
#include "lock/SheetCrypto.h"

#include "lock/SecureMemory.h"

#include <QStringDecoder>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace SheetCrypto {

namespace {

// Fixed for good: every check value this program writes seals these 16 bytes.
constexpr char kVerificationText[] = "vellora-check-01";
// sizeof counts the terminating NUL, hence the minus one.
static_assert(sizeof(kVerificationText) - 1 == 16);

constexpr int kLineLength = 76;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-256-GCM under the key with a 12-byte nonce; null when OpenSSL refuses.
CipherContext gcmContext(const LockKey& key, const unsigned char* nonce, bool encrypt)
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // The nonce length can be set only once the cipher is chosen, and must be set before the nonce
    // is read, so initialization takes two calls.
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1 ||
        EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce, encrypt ? 1 : 0) != 1)
        return CipherContext(nullptr, &EVP_CIPHER_CTX_free);
    return ctx;
}

unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

const unsigned char* bytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

// The combined box: nonce, ciphertext, tag.
std::optional<QByteArray> sealBytes(const QByteArray& plain, const LockKey& key)
{
    // EVP takes lengths as int; the limit leaves room for the 28 bytes added around the text.
    if (plain.size() > std::numeric_limits<int>::max() - NonceSize - TagSize)
        return std::nullopt;
    // One buffer holds all three parts: 5 plain bytes make 33, with the nonce at 0 to 11, the
    // ciphertext at 12 to 16 and the tag at 17 to 32.
    QByteArray box(NonceSize + plain.size() + TagSize, Qt::Uninitialized);
    unsigned char* nonce = bytes(box);
    unsigned char* cipher = nonce + NonceSize;
    unsigned char* tag = cipher + plain.size();
    // GCM loses its protection when a nonce repeats under the same key, so each box draws a new
    // one and a failing random source stops the sealing.
    if (RAND_bytes(nonce, NonceSize) != 1)
        return std::nullopt;

    const CipherContext ctx = gcmContext(key, nonce, true);
    if (!ctx)
        return std::nullopt;
    int written = 0;
    int finalWritten = 0;
    // Empty input skips the update, but the final step still yields a tag, so an empty text
    // becomes a 28-byte box.
    if (!plain.isEmpty() &&
        EVP_EncryptUpdate(ctx.get(), cipher, &written, bytes(plain), int(plain.size())) != 1)
        return std::nullopt;
    // The tag exists only after the final step, so the order of these calls matters.
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + written, &finalWritten) != 1 ||
        written + finalWritten != plain.size() ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag) != 1)
        return std::nullopt;
    return box;
}

std::optional<QByteArray> openBytes(const QByteArray& box, const LockKey& key)
{
    // The size is checked before any pointer is formed into the box. Exactly 28 bytes is valid and
    // opens to an empty text.
    if (box.size() < NonceSize + TagSize ||
        box.size() - NonceSize - TagSize > std::numeric_limits<int>::max())
        return std::nullopt;
    const unsigned char* nonce = bytes(box);
    const unsigned char* cipher = nonce + NonceSize;
    const int cipherSize = int(box.size() - NonceSize - TagSize);
    // OpenSSL takes the expected tag through a non-const pointer; it only reads it.
    QByteArray tag = box.right(TagSize);

    QByteArray plain(cipherSize, Qt::Uninitialized);
    const CipherContext ctx = gcmContext(key, nonce, false);
    if (!ctx)
        return std::nullopt;
    int written = 0;
    int finalWritten = 0;
    if (cipherSize > 0 && EVP_DecryptUpdate(ctx.get(), bytes(plain), &written, cipher, cipherSize) != 1)
        return std::nullopt;
    // The final step compares the tag, so the expected one has to be set before it. Until that
    // succeeds, the bytes in plain are unproven.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + written, &finalWritten) != 1 ||
        written + finalWritten != cipherSize) {
        // Unauthenticated bytes must not travel further.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

bool isBase64Character(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' ||
           c == u'/' || c == u'=';
}

// Standard alphabet with "=" padding; nothing for any other character, a length that is
// not a multiple of four, or misplaced padding.
std::optional<QByteArray> decodeBase64Strictly(const QByteArray& text)
{
    // Empty input passes this test and decodes to an empty box, which openBytes() refuses as too
    // short.
    if (text.size() % 4 != 0)
        return std::nullopt;
    // A "=" passes here at any position; the decoder below rejects a misplaced one.
    for (char c : text) {
        if (!isBase64Character(char16_t(uchar(c))))
            return std::nullopt;
    }
    QByteArray::FromBase64Result result = QByteArray::fromBase64Encoding(
        text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return std::nullopt;
    return std::move(result.decoded);
}

std::optional<QString> decodeUtf8(const QByteArray& utf8)
{
    // Stateless and keeping a leading byte order mark: the text comes back exactly as sealed.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Assigning to a QString is what runs the conversion, so hasError() has to be asked
    // afterwards.
    QString text = decoder.decode(utf8);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Where the payload starts: after the first empty line. Its line ends are LF as written,
// or CR LF when another tool converted them.
qsizetype payloadStart(const QString& text)
{
    const qsizetype lf = text.indexOf(QLatin1String("\n\n"));
    const qsizetype crlf = text.indexOf(QLatin1String("\r\n\r\n"));
    if (lf < 0 && crlf < 0)
        return -1;
    // The earlier of the two empty lines wins, and the offset skips its 2 or 4 characters.
    // "\r\n\r\n" contains no "\n\n", so the two searches can't find the same line end.
    if (crlf < 0 || (lf >= 0 && lf < crlf))
        return lf + 2;
    return crlf + 4;
}

} // namespace

QString magic()
{
    return QStringLiteral("VELLORA-ZAMCENO-1");
}

QString header()
{
    return QStringLiteral("VELLORA-ZAMCENO-1\nTento list je zamčený v aplikaci Vellora. Otevřete ho tam a "
                          "odemkněte heslem zamčených listů.\n\n");
}

bool isLocked(const QString& text)
{
    return text.startsWith(magic());
}

std::optional<LockKey> deriveKey(const QString& password, const QByteArray& salt, qint64 rounds)
{
    // The bounds also keep the cast to int below exact, as the largest count is 10000000.
    if (!LockInfo::roundsAllowed(rounds))
        return std::nullopt;
    QByteArray utf8 = password.normalized(QString::NormalizationForm_C).toUtf8();
    LockKey key;
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), bytes(salt), int(salt.size()),
                                     int(rounds), EVP_sha256(), int(LockKey::size()), key.data());
    // The password bytes are wiped before the result is looked at, so a failed derivation leaves
    // none behind either.
    OPENSSL_cleanse(utf8.data(), utf8.size());
    if (ok != 1)
        return std::nullopt;
    return key;
}

QByteArray randomSalt()
{
    QByteArray salt(SaltSize, Qt::Uninitialized);
    if (RAND_bytes(bytes(salt), SaltSize) != 1)
        return {};
    return salt;
}

std::optional<QString> seal(const QString& text, const LockKey& key)
{
    QByteArray plain = text.toUtf8();
    const std::optional<QByteArray> box = sealBytes(plain, key);
    // Wiping comes before the test of the box so that it also happens when sealing fails.
    SecureMemory::wipe(plain);
    if (!box)
        return std::nullopt;
    const QByteArray base64 = box->toBase64();
    QString locked = header();
    // Room for the line breaks: 200 characters make lines of 76, 76 and 48, which need two breaks
    // and a final LF; 200 / 76 + 2 gives 4, which is enough.
    locked.reserve(locked.size() + base64.size() + base64.size() / kLineLength + 2);
    for (qsizetype at = 0; at < base64.size(); at += kLineLength) {
        if (at > 0)
            locked += u'\n';
        locked += QLatin1String(base64.mid(at, kLineLength));
    }
    locked += u'\n';
    return locked;
}

std::optional<QString> open(const QString& lockedText, const LockKey& key)
{
    if (!isLocked(lockedText))
        return std::nullopt;
    const qsizetype start = payloadStart(lockedText);
    if (start < 0)
        return std::nullopt;
    QByteArray base64;
    base64.reserve(lockedText.size() - start);
    for (qsizetype i = start; i < lockedText.size(); ++i) {
        const char16_t c = lockedText.at(i).unicode();
        // Dropping line breaks and stray characters can't let altered text through, since the tag
        // still has to match.
        if (isBase64Character(c))
            base64 += char(c);
    }
    const std::optional<QByteArray> box = decodeBase64Strictly(base64);
    if (!box)
        return std::nullopt;
    std::optional<QByteArray> plain = openBytes(*box, key);
    // The tag shows whether the key's own bytes fit, so the previous key is tried only after they
    // fail.
    if (!plain && key.previous())
        plain = openBytes(*box, *key.previous());
    if (!plain)
        return std::nullopt;
    std::optional<QString> text = decodeUtf8(*plain);
    // The decoded text is a separate string, so the bytes are wiped whether or not they were valid
    // UTF-8.
    SecureMemory::wipe(*plain);
    return text;
}

QString wrapKey(const LockKey& key, const LockKey& under)
{
    // This borrows the key's bytes instead of copying them, so there is no second copy to wipe.
    const QByteArray raw =
        QByteArray::fromRawData(reinterpret_cast<const char*>(key.data()), qsizetype(LockKey::size()));
    const std::optional<QByteArray> box = sealBytes(raw, under.withoutPrevious());
    return box ? QString::fromLatin1(box->toBase64()) : QString();
}

std::optional<LockKey> unwrapKey(const QString& wrapped, const LockKey& under)
{
    const std::optional<QByteArray> box = decodeBase64Strictly(wrapped.toLatin1());
    if (!box)
        return std::nullopt;
    // Unlike open(), this has no second try with a previous key: success means that the bytes of
    // "under" itself opened the box.
    std::optional<QByteArray> raw = openBytes(*box, under.withoutPrevious());
    if (!raw)
        return std::nullopt;
    // A box that opens but doesn't hold exactly 32 bytes gives no key; its content is wiped all
    // the same.
    std::optional<LockKey> key = LockKey::fromBytes(*raw);
    OPENSSL_cleanse(raw->data(), raw->size());
    return key;
}

QString makeCheck(const LockKey& key)
{
    // Built from a C string, the array ends before the NUL and holds the 16 characters.
    const std::optional<QByteArray> box = sealBytes(QByteArray(kVerificationText), key);
    if (!box)
        return {};
    return QString::fromLatin1(box->toBase64());
}

bool verify(const LockKey& key, const QString& check)
{
    // toLatin1() keeps every character outside the alphabet outside it, so strict decoding refuses them.
    const std::optional<QByteArray> box = decodeBase64Strictly(check.toLatin1());
    // Only the key's own bytes count, so a key that carries the library's old key as its previous
    // one doesn't pass for it.
    return box && openBytes(*box, key.withoutPrevious()).has_value();
}

bool verify(const LockKey& key, const LockInfo& info)
{
    return info.roundsAllowed() && verify(key, info.check);
}

DiskText read(const QString& raw, const LockKey* key)
{
    DiskText result;
    result.encrypted = isLocked(raw);
    if (!result.encrypted) {
        result.content = raw;
        return result;
    }
    std::optional<QString> plain = key ? open(raw, *key) : std::nullopt;
    // Plain text gives false for both flags, an opened sheet encrypted alone, and a missing or
    // wrong key both, with the content left empty. Callers must look at sealed before taking empty
    // content for an empty sheet.
    result.sealed = !plain.has_value();
    if (plain)
        result.content = std::move(*plain);
    return result;
}

} // namespace SheetCrypto
