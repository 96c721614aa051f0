#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstddef>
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

    // Constant time, so comparing keys tells nothing through timing.
    friend bool operator==(const LockKey& a, const LockKey& b);

private:
    std::array<unsigned char, Size> m_bytes;
};
