#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A publisher's Word review of a sheet, read from the `.docx` that came back: the text before
// the reviewer's tracked changes, the text with all of them accepted, and the anchored comments.
// Only the main document and the comments part are read; formatting, styles, footnotes and
// headers are ignored. Read by the Word review import, which maps it back onto the sheet's
// Markdown with `apply`. Never changed once read.
struct DocxReview {
    struct Comment {
        QString author; // may be empty
        QString text;   // never empty
        // Where the commented range ends, in UTF-16 units of `original`.
        qsizetype originalEnd = 0;
        bool operator==(const Comment&) const = default;
    };

    // Deletions kept, insertions left out; trimmed at both ends.
    QString original;
    // Insertions kept, deletions left out; trimmed at both ends.
    QString accepted;
    // In ascending order of `originalEnd`.
    QList<Comment> comments;
    // Every reviewer named by a change or a comment, sorted, without repeats.
    QStringList authors;
    int insertions = 0;
    int deletions = 0;

    // The largest part read from a package; a larger one (a ZIP bomb) is refused.
    static constexpr qint64 kMaxPartBytes = 64 * 1024 * 1024;

    // Reads a `.docx` file in process. None with `error` set to a sentence for the user when the
    // file is no Word package, a part is too large or damaged, the document carries a DTD or
    // nests deeper than the readers' limit.
    static std::optional<DocxReview> read(const QString& path, QString* error = nullptr);
    // The review in the two parts' bytes. Never fails: XML that is not well formed gives what
    // was read up to the fault, and a DTD or nesting past the limit ends the reading where it
    // stands.
    static DocxReview parse(const QByteArray& documentXML, const std::optional<QByteArray>& commentsXML);

    // The sheet's Markdown with the accepted changes and the comments as inline comments;
    // the Markdown marks stay wherever the text is unchanged.
    QString apply(const QString& markdown) const;
    // The share (0 to 1) of `original` found unchanged in the Markdown; low when the review
    // belongs to another sheet or the sheet has changed much since the Word copy.
    double matchedShare(const QString& markdown) const;
};
