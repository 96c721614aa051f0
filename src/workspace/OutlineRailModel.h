#pragma once

#include "library/LibrarySheet.h"
#include "workspace/OutlineHeadings.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <optional>

// What the outline rail shows of one sheet: its headings, the caret its editor last reported
// and the heading whose section holds the caret. The list is scanned again when the sheet's
// word or paragraph count changes and when a caret report finds another number of headings;
// the offsets, though, always come from the current text, so the marker and a click are right
// even after edits that did not change those counts.
class OutlineRailModel : public QObject {
    Q_OBJECT
public:
    // A caret report scans at most this many characters to see whether the list still holds.
    static constexpr qsizetype caretScanLimit = 400000;

    explicit OutlineRailModel(LibrarySheet* sheet, QObject* parent = nullptr);

    LibrarySheet* sheet() const { return m_sheet; }
    const QList<Heading>& headings() const { return m_headings; }
    int caret() const { return m_caret; }
    // The row of the heading in whose section the caret stands.
    std::optional<int> currentIndex() const;

    // Replaces the list by a scan of the sheet's whole text.
    void refresh();
    // Where a click on the row puts the caret: the start of that heading's line in the text as
    // it is now. None when the heading is no longer in the text (the list is rescanned then).
    std::optional<int> jumpTarget(int row);
    // A click on the row: asks the sheet's editor to put the caret at the heading.
    void activate(int row);

signals:
    void headingsChanged();
    void caretChanged();

private:
    void caretMoved(const QVariantMap& userInfo);
    void statsChanged();
    void setHeadings(const QList<Heading>& headings);
    // Takes the offsets of a scan with as many headings as the list, row by row.
    void takeOffsets(const QList<Heading>& scanned);

    QPointer<LibrarySheet> m_sheet;
    QList<Heading> m_headings;
    int m_caret = 0;
    qint64 m_words = 0;
    qint64 m_paragraphs = 0;
};
