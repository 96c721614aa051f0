/*
 * Serves the key from a remembered result if there is one, else from the value in the environment,
 * then from the keychain.
 */
#include "assistant/ClaudeKey.h"

#include "assistant/ClaudeClient.h"
#include "platform/Keychain.h"
#include "platform/KeychainEnvironment.h"

ClaudeKey& ClaudeKey::shared()
{
    static ClaudeKey instance;
    return instance;
}

std::optional<QString> ClaudeKey::value()
{
    // The outer optional alone decides: a remembered empty inner value answers "no key" without
    // asking the keychain again.
    if (m_remembered)
        return *m_remembered;
    if (const std::optional<QString> key =
            KeychainEnvironment::value(KeychainEnvironment::claudeKeyVariable)) {
        m_remembered = key;
        return key;
    }
    const Keychain::Lookup found = Keychain::lookup(ClaudeClient::keyAccount);
    switch (found.status) {
    case KeychainStatus::ok:
        m_remembered = std::optional<QString>(found.secret);
        return found.secret;
    case KeychainStatus::notFound:
        m_remembered = std::optional<QString>();
        return std::nullopt;
    // Nothing is stored here, so the next call repeats the lookup.
    default:
        return std::nullopt;
    }
}

void ClaudeKey::remember(const std::optional<QString>& key)
{
    m_remembered = key;
}
