#pragma once

#include <QByteArray>
#include <memory>

#include "platform/Keychain.h"
#include "platform/KeychainEnvironment.h"
#include "platform/KeychainMemoryStore.h"

// Puts an in-memory secret store behind `Keychain` for the life of the fixture and starts
// with no captured environment secrets; both are restored afterwards.
class MemoryKeychain {
public:
    MemoryKeychain()
    {
        auto memory = std::make_unique<KeychainMemoryStore>();
        store = memory.get();
        m_previous = Keychain::useStore(std::move(memory));
        KeychainEnvironment::reset();
    }
    ~MemoryKeychain()
    {
        Keychain::useStore(std::move(m_previous));
        KeychainEnvironment::reset();
    }

    // Hands a secret to the program as its environment would at start.
    static void startWith(const QByteArray& variable, const QByteArray& value)
    {
        qputenv(variable.constData(), value);
        KeychainEnvironment::capture();
    }

    KeychainMemoryStore* store = nullptr;

private:
    std::unique_ptr<KeychainStore> m_previous;
};
