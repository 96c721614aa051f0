#pragma once

#include "research/PdfDocument.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

// One research PDF with its highlights and notes, which live in the file itself as standard
// annotations (/Highlight with the marked line's text, /Text pop-up notes) so that other
// readers show them. The model holds the open document, the words of each page for text
// selection, and the list of marks; each added mark rewrites the file through a temporary
// file renamed over it. A write that fails takes the mark back out of the document, leaves
// the file as it was and reports the reason. Main thread only. The document is read through
// PdfDocument, from the extras module.
class PdfModel : public QObject {
    Q_OBJECT
public:
    // Page geometry is in PDF points with the origin at the page's top left, as on screen,
    // except `Note::bounds`, which is in the page's own space (origin bottom left).
    struct Note {
        int page = 0;
        QString text;
        bool isHighlight = false;
        QRectF bounds;
    };
    using Word = PdfDocument::Word;
    // A point in the text: a word on a page.
    struct TextPosition {
        int page = 0;
        int word = 0;
        bool operator==(const TextPosition&) const = default;
        auto operator<=>(const TextPosition&) const = default;
    };
    struct Selection {
        TextPosition start;
        TextPosition end; // inclusive
    };
    // One line of a selection on one page.
    struct Line {
        int page = 0;
        QRectF box;
        QString text;
    };

    static constexpr double noteSide = 20;

    explicit PdfModel(const QString& path, QObject* parent = nullptr);
    ~PdfModel() override;

    QString path() const { return m_path; }
    // False for a file that is not a readable PDF; the model is then empty.
    bool isOpen() const;
    // Why a PDF cannot be shown at all (the module that reads PDFs is missing), as a sentence;
    // empty otherwise.
    QString unavailableReason() const { return m_unavailable; }
    int pageCount() const;
    QSizeF pageSize(int page) const;
    QImage render(int page, double pixelsPerPoint) const;
    const QList<Word>& words(int page) const;

    const QList<Note>& notes() const { return m_notes; }
    // The "N poznámek" counter in a language ("cs", "sk", "en"), and in the interface's.
    static QString countText(qsizetype count, const QString& language);
    static QString countText(qsizetype count);

    std::optional<Selection> selection() const { return m_selection; }
    void setSelection(const std::optional<Selection>& selection);
    // The selection's lines, in reading order, split where the page or the line changes.
    QList<Line> selectionLines() const;
    QString selectedText() const;
    // The page the user is reading, for a note placed without a selection.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page) { m_currentPage = page; }

    // One highlight per line of the selection; the selection is cleared. Nothing without one.
    void highlight();
    // A note right of the selection's end, or near the top right corner of the current page.
    // Nothing for an empty text.
    void addNote(const QString& text);
    // Where a note goes, in page space (origin bottom left).
    QPointF notePosition(int page) const;
    // Lists the document's highlights and notes anew.
    void reload();

signals:
    void notesChanged();
    void selectionChanged();
    // A mark could not be written; the sentence to show.
    void failed(const QString& message);

private:
    // Writes the document over its file; the system's reason on failure.
    std::optional<QString> write();

    QString m_path;
    std::unique_ptr<PdfDocument> m_document;
    QString m_unavailable;
    mutable QHash<int, QList<Word>> m_words;
    QList<Note> m_notes;
    std::optional<Selection> m_selection;
    int m_currentPage = 0;
};
