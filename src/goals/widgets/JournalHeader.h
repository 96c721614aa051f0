#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <optional>

class LibraryStore;
class LockActions;
class Opener;
class Selection;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The journal's month calendar above the sheet list, shown while the sidebar selects exactly
// the group "Deník": days with an entry filled, today framed, the months to step through, the
// streak and the number of entries, whether the journal is locked, and the entries written on
// this day in earlier years. A past or present day opens its entry, making it when missing.
// It starts at the current month every time it is shown.
class JournalHeader : public QWidget {
    Q_OBJECT
public:
    explicit JournalHeader(LibraryStore& library, Selection& selection, Opener& opener, LockActions& lockActions,
                           QWidget* parent = nullptr);

    // The first day of the shown month.
    QDate month() const { return m_month; }
    void shift(int months);
    // Blanks before the first day (Monday first), then every day of the month.
    static QList<std::optional<QDate>> monthDays(const QDate& month);
    // "Leden 2026", "January 2026".
    static QString monthTitle(const QDate& month);

    void refresh();

    QLabel* titleLabel() const { return m_title; }
    QToolButton* todayButton() const { return m_today; }
    QLabel* streakLabel() const { return m_streak; }
    QLabel* countLabel() const { return m_count; }
    QLabel* lockedLabel() const { return m_locked; }
    QToolButton* lockButton() const { return m_lock; }
    // The button of a day of the shown month.
    QToolButton* dayButton(const QDate& day) const;
    QList<QToolButton*> earlierButtons() const { return m_earlier; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();
    void rebuildGrid();

    LibraryStore& m_library;
    Selection& m_selection;
    Opener& m_opener;
    LockActions& m_lockActions;
    QDate m_month;
    QLabel* m_title = nullptr;
    QToolButton* m_today = nullptr;
    QWidget* m_gridHolder = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_streak = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_locked = nullptr;
    QToolButton* m_lock = nullptr;
    QWidget* m_earlierBox = nullptr;
    QVBoxLayout* m_earlierLayout = nullptr;
    QList<QToolButton*> m_earlier;
    QList<QToolButton*> m_days;
};
