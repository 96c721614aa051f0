#pragma once

#include <QString>

// The full name of the user account the program runs under.
namespace AccountName {

// The name before the first comma of the account's GECOS field; empty when it has none.
QString fullName();

} // namespace AccountName
