#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

// The 256-bit library key. It lives only in memory (and, when the user asks, in the
// keychain), so every copy wipes its bytes when it goes away or is overwritten.
class LockKey {
public:
    static constexpr std::size_t Size = 32;

    LockKey();
    ~LockKey();
    LockKey(const LockKey& other);
    LockKey& operator=(const LockKey& other);

    // Nothing unless exactly 32 bytes are given.
    static std::optional<LockKey> fromBytes(QByteArrayView bytes);

    const unsigned char* data() const { return m_bytes.data(); }
    unsigned char* data() { return m_bytes.data(); }
    static constexpr std::size_t size() { return Size; }

    // The key as standard base64 without line breaks, the form the keychain keeps. The
    // caller owns a secret and should wipe it (OPENSSL_cleanse) when done.
    QByteArray toBase64() const;

    // While a password change is unfinished, files sealed under the old key and under the
    // new one lie side by side. The key the library holds then seals with its own bytes and
    // still opens what the previous key sealed; nothing else uses the previous key.
    LockKey withPrevious(const LockKey& previous) const;
    const LockKey* previous() const { return m_previous.get(); }
    LockKey withoutPrevious() const;

    // Constant time, so comparing keys tells nothing through timing. The previous key does
    // not take part.
    friend bool operator==(const LockKey& a, const LockKey& b);

private:
    std::array<unsigned char, Size> m_bytes;
    std::shared_ptr<const LockKey> m_previous;
};
