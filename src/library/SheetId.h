#pragma once

#include <QString>

// The persistent identity of a sheet: a UUID kept in the metadata file and used as the name
// of the sheet's folders and files under `.vellora`. Because it becomes a path component,
// a value read from a file is accepted only in the canonical 8-4-4-4-12 hexadecimal form.
namespace SheetId {

bool isValid(const QString& id);
// A fresh id as upper-case text.
QString create();

} // namespace SheetId
