#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Pasted images that a sheet shows from the `.obrazky` folder beside it. When the sheet
// moves to another folder its images are copied along, so its links keep working; the old
// folder keeps its copies, since other sheets there may show them too.
namespace SheetImages {

inline const QString folderName = QStringLiteral(".obrazky");

// "![alt](.obrazky/name)": group 1 is the link target.
const QRegularExpression& imageLinkRe();

// The image file names the text links to, percent escapes decoded, in text order. Only a
// single plain file name counts: a target that would reach another folder once decoded
// (".obrazky/../x", ".obrazky/a%2Fb", ".obrazky/%2E%2E") is left out, so a link can never
// make the store copy files into or out of the library.
QStringList linkedNames(const QString& text);

// Copies each linked image from `<root>/<fromFolder>/.obrazky` to the same name in
// `<root>/<toFolder>/.obrazky` when it exists there and is missing here. Failures are
// ignored: a missing image only shows as a broken link.
void carry(const QString& root, const QString& text, const QString& fromFolder, const QString& toFolder);

} // namespace SheetImages
