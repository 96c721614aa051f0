/*
 * Judges password fields by two shared measures, length() for size and same() for equality, so
 * message and verdict use one standard.
 */
#include "lock/LockDialogRules.h"

#include <QTextBoundaryFinder>

namespace LockDialogRules {

int length(const QString& password)
{
    // Each step to a boundary counts one character: "e" plus a combining accent is two code units
    // but counts 1. An empty string gives -1 at once, so 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, password);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool same(const QString& a, const QString& b)
{
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

SetupMessage setupMessage(const QString& password, const QString& confirm)
{
    // Untouched fields give no message, although setupValid() refuses them.
    if (!confirm.isEmpty() && !same(password, confirm))
        return SetupMessage::mismatch;
    if (!password.isEmpty() && length(password) < minimumLength)
        return SetupMessage::tooShort;
    return SetupMessage::none;
}

bool setupValid(const QString& password, const QString& confirm)
{
    return length(password) >= minimumLength && same(password, confirm);
}

bool changeValid(const QString& oldPassword, const QString& newPassword, const QString& confirm)
{
    return !oldPassword.isEmpty() && length(newPassword) >= minimumLength && same(newPassword, confirm);
}

} // namespace LockDialogRules
