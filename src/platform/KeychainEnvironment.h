#pragma once

#include <QString>
#include <optional>

// Secrets handed to the program through its environment: "VELLORA_CLAUDE_KEY" (the
// assistant's key) and "VELLORA_TEST_SECRET_" followed by an account name (replaces the
// keychain's answer for that account). They are taken out of the environment once, at start,
// and kept in memory only, so that no child process (LibreOffice, a helper tool) inherits them
// and nothing in the program reads them from the environment later.
//
// `main` captures before anything else runs; the first `value` captures too, for a program
// that did not. Tests put a variable into the environment and call `capture` again.
namespace KeychainEnvironment {

inline const QString claudeKeyVariable = QStringLiteral("VELLORA_CLAUDE_KEY");
inline const QString testSecretPrefix = QStringLiteral("VELLORA_TEST_SECRET_");

// Moves every secret variable now in the environment into memory (replacing an earlier value
// of the same name) and removes it from the environment.
void capture();

// The captured value of a variable (also when it is empty), or nothing when it was not set.
std::optional<QString> value(const QString& name);

// The test override of an account's secret.
std::optional<QString> testSecret(const QString& account);

// Forgets every captured value. For tests.
void reset();

} // namespace KeychainEnvironment
