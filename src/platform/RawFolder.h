#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A folder's entries by their names as bytes on disk, with the type the listing gives (a walk
// of thousands of files needs no status call for each). A name that is no UTF-8 becomes text
// with replacement characters, which opens nothing: Qt's listings leave such an entry out, so
// whoever must say what it could not reach lists the folder here. Used by the library's scan
// and the import.
namespace RawFolder {

struct Entry {
    QByteArray name;
    QString shownName; // the name as text, each byte that is no UTF-8 shown as U+FFFD
    bool decodable = true;
    bool isSymLink = false;
    bool isFolder = false; // a real folder, not a link to one
};

// Every entry but "." and "..", hidden ones too, in the order of the listing; nothing when the
// folder cannot be listed.
std::vector<Entry> list(const QByteArray& folder);

} // namespace RawFolder
