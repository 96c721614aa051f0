#pragma once

#include "library/SheetImages.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// An image the author pastes or drops into a sheet: a file to copy, or bytes with the
// extension to give them (pasted image data is "png").
struct LibraryImageSource {
    enum class Kind { File, Data };
    Kind kind = Kind::Data;
    QString filePath;
    QByteArray data;
    QString ext;

    static LibraryImageSource file(const QString& path) { return {Kind::File, path, {}, {}}; }
    static LibraryImageSource bytes(const QByteArray& data, const QString& ext)
    {
        return {Kind::Data, {}, data, ext};
    }
};

// The hidden images folder ".obrazky" beside a group's sheets: stores pasted and dropped
// images under free names and makes the Markdown link a sheet of that group inserts.
namespace ImageFolder {

struct Stored {
    QString link;  // "![alt](.obrazky/name)" on success
    QString error; // the system's reason on failure
    bool ok() const { return error.isEmpty(); }
};

// Stores the image into `<groupFolder>/.obrazky`, creating it; `now` names pasted data. The
// folder and the file land inside `libraryRoot` (see InsideLibrary); without a root they are
// not checked.
Stored store(const QString& groupFolder, const LibraryImageSource& source, const QDateTime& now,
             const QString& libraryRoot = {});

// The link to a stored file name, relative to the group's folder. The alternative text
// holds no square brackets, so the link stays one image link.
QString link(const QString& altText, const QString& fileName);
// The file name as it stands in a link: canonically composed, with white space, "(", ")",
// "[", "]" and "%" percent-escaped, so the name reads back exactly.
QString encodedName(const QString& fileName);

} // namespace ImageFolder
