#pragma once

#include <QString>
#include <optional>

// The user's Claude key for this run, looked up once: "VELLORA_CLAUDE_KEY" when the program
// was started with it (its value as it stands), else the keychain item "anthropic-api-key".
// The answer is remembered, also "there is no key", so that the environment and the keychain
// are asked once. A keychain that could not answer (locked, refused, no store running) is not
// remembered as "no key": the next look tries again.
//
// The key-saving and key-removing actions overwrite what is remembered; after a removal the
// run has no key even when the environment held one. Main thread only.
class ClaudeKey {
public:
    static ClaudeKey& shared();

    std::optional<QString> value();
    void remember(const std::optional<QString>& key);

private:
    // Outer: looked up or not; inner: the key or none.
    std::optional<std::optional<QString>> m_remembered;
};
