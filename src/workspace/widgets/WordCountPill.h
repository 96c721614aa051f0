#pragma once

#include <QPointer>
#include <QToolButton>

class LibrarySheet;
class MiniRing;
class Panels;
class QLabel;

// The editor toolbar's word count: the goal ring (when the sheet has a goal), the words and the
// characters. Clicking it opens the inspector on its overview, or closes it when it is open.
class WordCountPill : public QToolButton {
    Q_OBJECT
public:
    WordCountPill(Panels& panels, QWidget* parent = nullptr);

    void setSheet(LibrarySheet* sheet);
    QSize sizeHint() const override;

    MiniRing* ring() const { return m_ring; }
    QString wordsText() const;
    QString charsText() const;

private:
    void refresh();

    Panels& m_panels;
    QPointer<LibrarySheet> m_sheet;
    QList<QMetaObject::Connection> m_connections;
    MiniRing* m_ring;
    QLabel* m_words;
    QLabel* m_chars;
};
