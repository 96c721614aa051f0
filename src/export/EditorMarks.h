#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <optional>

// The Word copy for a publisher's editor: the changes between a sheet's revision baseline and
// its text as Word tracked changes, its inline comments as Word comments. Before rendering,
// `build` puts token marks into the Markdown ("⟦INS1⟧…⟦/INS1⟧", "⟦DEL1⟧", "⟦CMT1⟧"); after
// the DOCX writer, `applyToPart` turns the marks into WordprocessingML. Every inserted run
// gets an insertion element of its own, so an insertion that starts outside a link or a table
// cell and ends inside it can never cross an element border; one reaching over table cells is
// marked in each cell. No mark enters a link's target, a picture or a footnote label: a change
// there shows on the visible text only. A footnote's own text carries its changes into the
// footnotes part, where they become tracked changes as in the body; a comment there is left
// out, since LibreOffice cannot open a file with a comment in a note.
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

    // A part that holds text (`word/document.xml`, `word/footnotes.xml`) with the marks as
    // tracked changes and comment references. `serial` numbers the changes; carried on from one
    // part to the next it keeps their ids unique in the package.
    QString applyToPart(const QString& part, int& serial) const;
    // `word/comments.xml`.
    QString commentsXML() const;
};
