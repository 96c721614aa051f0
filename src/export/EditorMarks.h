#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <optional>

// The Word copy for a publisher's editor: the changes between a sheet's revision baseline and
// its text as Word tracked changes, its inline comments as Word comments. Before rendering,
// `build` puts token marks into the Markdown ("⟦INS1⟧…⟦/INS1⟧", "⟦DEL1⟧", "⟦CMT1⟧"); after
// the DOCX writer, `applyToDocument` turns the marks into WordprocessingML. Every inserted run
// gets an insertion element of its own, so an insertion that starts outside a link or a table
// cell and ends inside it can never cross an element border; one reaching over table cells is
// marked in each cell. No mark enters a link's target, a picture or a footnote label: a change
// there shows on the visible text only.
struct EditorMarks {
    // Change id → the deleted text, plain.
    QHash<int, QString> deletions;
    // Comment number → its text, trimmed.
    QMap<int, QString> comments;
    QString author;
    QString date;

    // The account's full name (else "Vellora") and the current time.
    static EditorMarks make();
    // The marked text and its marks.
    static std::pair<QString, EditorMarks> build(const QString& current,
                                                 const std::optional<QString>& baseline);

    // `word/document.xml` with the marks as tracked changes and comment references.
    QString applyToDocument(const QString& document) const;
    // `word/comments.xml`.
    QString commentsXML() const;
};
