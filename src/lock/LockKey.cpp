/*
 * Holds the key bytes by value and the optional previous key through a shared pointer, so copies
 * have their own bytes to wipe but share one immutable previous key.
 */
#include "lock/LockKey.h"

#include <openssl/crypto.h>

LockKey::LockKey()
{
    m_bytes.fill(0);
}

LockKey::~LockKey()
{
    OPENSSL_cleanse(m_bytes.data(), m_bytes.size());
}

LockKey::LockKey(const LockKey& other) : m_bytes(other.m_bytes), m_previous(other.m_previous) {}

LockKey& LockKey::operator=(const LockKey& other)
{
    m_bytes = other.m_bytes;
    m_previous = other.m_previous;
    return *this;
}

LockKey LockKey::withPrevious(const LockKey& previous) const
{
    // Both sides drop their own previous key first, so the chain is never longer than one: A with
    // B, where B carried C, keeps A and B.
    LockKey key = withoutPrevious();
    key.m_previous = std::make_shared<const LockKey>(previous.withoutPrevious());
    return key;
}

LockKey LockKey::withoutPrevious() const
{
    LockKey key;
    key.m_bytes = m_bytes;
    return key;
}

std::optional<LockKey> LockKey::fromBytes(QByteArrayView bytes)
{
    if (bytes.size() != qsizetype(Size))
        return std::nullopt;
    LockKey key;
    std::copy(bytes.begin(), bytes.end(), key.m_bytes.begin());
    return key;
}

QByteArray LockKey::toBase64() const
{
    const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(m_bytes.data()), Size);
    return raw.toBase64();
}

bool operator==(const LockKey& a, const LockKey& b)
{
    return CRYPTO_memcmp(a.m_bytes.data(), b.m_bytes.data(), LockKey::Size) == 0;
}
