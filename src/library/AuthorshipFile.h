#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A stretch of a sheet's text of known origin, as the editor marked it.
struct AuthorSpan {
    // "ai" (written by the editing assistant) or "paste"; other kinds are kept as they are.
    QString kind;
    // Where the span began when it was saved, in UTF-16 units from the start of the text.
    qint64 location = 0;
    // The span's text when it was saved; its UTF-16 length is the span's length.
    QString text;

    bool operator==(const AuthorSpan&) const = default;
};

// One authorship file: a JSON array of spans, pretty-printed, written atomically. A file that
// cannot be read or decoded holds no spans.
namespace AuthorshipFile {

inline const QString aiKind = QStringLiteral("ai");
inline const QString pasteKind = QStringLiteral("paste");

// Every record needs "kind", "location" and "text" of the right types; anything else makes
// the whole file read as no spans.
QList<AuthorSpan> decode(const QByteArray& bytes);
QByteArray encode(const QList<AuthorSpan>& spans);

QList<AuthorSpan> read(const QString& path);
// Creates the folder when needed; false when the file could not be written.
bool write(const QString& path, const QList<AuthorSpan>& spans);

struct Shares {
    qint64 ai = 0;
    qint64 paste = 0;
};
// Words of the stored span texts by origin; kinds other than "ai" and "paste" count in neither.
Shares shares(const QList<AuthorSpan>& spans);

} // namespace AuthorshipFile
