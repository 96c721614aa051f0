#pragma once

#include "text/TextRange.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QPushButton;
class VelloraTextView;

// The find bar of one editor, above its text: it finds as the find text is typed, marks every
// match in the text, shows how many there are, steps to the next and the previous one, and
// replaces the selected match or all of them, each as one undo step. Closing it leaves the
// caret in the text at the match. It searches when the find text or the case option changes,
// and a moment after the text changed while it is open; closed, it watches nothing, so typing
// in the text never pays for it. The editor that holds it routes the find keys to it.
class FindBar : public QWidget {
    Q_OBJECT
public:
    // What a find key asks of the editor.
    enum class Step { open, next, previous };
    // Ctrl+F opens; F3 and Ctrl+G step forward, Shift+F3 and Ctrl+Shift+G back.
    static std::optional<Step> stepFor(const QKeyEvent* event);

    explicit FindBar(VelloraTextView* view, QWidget* parent = nullptr);

    // Shows the bar with the selection (one line of it) as the find text and the find field
    // focused, its text selected.
    void open();
    // Hides the bar and its marks; the keyboard goes back to the text.
    void close();
    bool isOpen() const { return m_open; }
    // Selects the next or previous match in the text; opens the bar when there is no find text.
    void findNext();
    void findPrevious();
    // Replaces the selected match and selects the next one.
    void replace();
    // Replaces every match; answers how many.
    int replaceAll();

    QLineEdit* findField() const { return m_find; }
    QLineEdit* replaceField() const { return m_replace; }
    QToolButton* caseButton() const { return m_case; }
    QString countText() const;
    const QList<TextRange>& matches() const { return m_matches; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void step(bool forward);
    void search(bool selectFirst);
    void searchIfStale();
    void textChanged();
    void select(int index);
    void showCount();
    void showReplaceRow();
    void drawIcons();
    Qt::CaseSensitivity sensitivity() const;

    QPointer<VelloraTextView> m_view;
    QLineEdit* m_find = nullptr;
    QLineEdit* m_replace = nullptr;
    QLabel* m_count = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_case = nullptr;
    QToolButton* m_close = nullptr;
    QPushButton* m_replaceOne = nullptr;
    QPushButton* m_replaceAll = nullptr;
    QWidget* m_replaceRow = nullptr;
    QTimer* m_staleTimer = nullptr;
    QMetaObject::Connection m_textWatch;
    QList<TextRange> m_matches;
    int m_current = -1;
    // Where the incremental search starts: the selection when the bar opened, then each match
    // stepped to.
    int m_origin = 0;
    std::optional<int> m_replaced; // how many the last replace-all replaced, until the next search
    bool m_open = false;
    bool m_selecting = false;
};
