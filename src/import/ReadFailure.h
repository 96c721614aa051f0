#pragma once

#include <QString>
#include <optional>

// The readers' way out: the reason goes to the caller that asked for one, and the result is
// nothing.
inline std::nullopt_t readFailure(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}
