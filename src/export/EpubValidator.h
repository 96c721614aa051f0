#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A small structural check of an EPUB file, run after every EPUB book export: the first entry
// ("mimetype", stored), its content, the container, the package's required metadata, every
// manifest item (unique id, file present, well-formed XHTML), the navigation document and the
// spine's references. It is no full conformance checker. The archive is read in memory, by
// normalised entry name only: no entry is ever written to disk, and a name that climbs out of
// the archive ("../x", "/x") is never looked up. Entries over a size cap count as missing, so a
// crafted archive cannot exhaust memory. Messages are Czech and shown as they are.
namespace EpubValidator {

// The problems in the order they are found; empty when none.
QStringList validate(const QString& path);
QStringList validateBytes(const QByteArray& bytes);

} // namespace EpubValidator
