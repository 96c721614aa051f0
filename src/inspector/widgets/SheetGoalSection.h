#pragma once

#include <QPointer>
#include <QWidget>

class LibraryStore;
class LibrarySheet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The ring that fills clockwise from the top as a goal is approached.
class GoalRing : public QWidget {
    Q_OBJECT
public:
    explicit GoalRing(QWidget* parent = nullptr);
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    QSize sizeHint() const override { return {72, 72}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0;
};

// The overview's "Cíl listu": the sheet's own word or character goal. Without a goal one
// button sets 1000 words; with one, the ring, the count against the target and controls that
// change the target, switch the unit or remove the goal. Every change goes through the store,
// which records it in the library metadata; the section keeps nothing itself and follows the
// sheet's goal and statistics.
class SheetGoalSection : public QWidget {
    Q_OBJECT
public:
    SheetGoalSection(LibraryStore& library, QWidget* parent = nullptr);
    void setSheet(LibrarySheet* sheet);

    QPushButton* setButton() const { return m_set; }
    GoalRing* ring() const { return m_ring; }
    QLabel* percentLabel() const { return m_percent; }
    QLabel* valueLabel() const { return m_value; }
    QLabel* remainingLabel() const { return m_remaining; }
    QLineEdit* targetField() const { return m_target; }
    QComboBox* kindBox() const { return m_kind; }
    QPushButton* removeButton() const { return m_remove; }

private:
    void refresh();
    void commitTarget();

    LibraryStore& m_library;
    QPointer<LibrarySheet> m_sheet;
    QVBoxLayout* m_layout = nullptr;
    QPushButton* m_set = nullptr;
    GoalRing* m_ring = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_remaining = nullptr;
    QLineEdit* m_target = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton* m_remove = nullptr;
};
