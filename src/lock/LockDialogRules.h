#pragma once

#include <QString>

// What the lock dialogs decide from their fields, without a display. Lengths count
// user-perceived characters (a letter with a combining accent is one), and two passwords are
// the same when they are canonically equal (composed and decomposed accents alike), which is
// also how the key derivation sees them.
namespace LockDialogRules {

inline constexpr int minimumLength = 4;

int length(const QString& password);
bool same(const QString& a, const QString& b);

enum class SetupMessage { none, mismatch, tooShort };
// The one message of the set-up dialog: a mismatch wins over a short password.
SetupMessage setupMessage(const QString& password, const QString& confirm);
bool setupValid(const QString& password, const QString& confirm);
bool changeValid(const QString& oldPassword, const QString& newPassword, const QString& confirm);

} // namespace LockDialogRules
