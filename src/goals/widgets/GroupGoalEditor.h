#pragma once

#include "library/LibraryMeta.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>

class LibraryStore;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The dialog in which a group's word goal is set, changed or removed: the target, an optional
// deadline and an optional daily reminder time. Nothing reaches the library before "Uložit",
// "Odebrat cíl" or Return in the target field; closing it any other way drops the edits.
class GroupGoalEditor : public QDialog {
    Q_OBJECT
public:
    GroupGoalEditor(LibraryStore& library, const QString& group, QWidget* parent = nullptr);

    QString group() const { return m_group; }
    // The goal the editor would save, from the fields as they are now.
    LibraryRecords::GroupGoal editedGoal() const;

    // Run after saving or removing a goal; the plan reminders by default.
    std::function<void(LibraryStore&)> reschedule;

    QLineEdit* targetField() const { return m_target; }
    QCheckBox* deadlineToggle() const { return m_hasDeadline; }
    QDateEdit* deadlineField() const { return m_deadline; }
    QCheckBox* remindToggle() const { return m_remind; }
    QTimeEdit* remindField() const { return m_remindTime; }
    QLabel* footer() const { return m_footer; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* removeButton() const { return m_remove; }

    void save();
    void removeGoal();

private:
    void load();
    void refresh();
    void saveFromField();

    LibraryStore& m_library;
    QString m_group;
    // The deadline as a moment; the picker changes only its day.
    QDateTime m_deadlineMoment;
    QLineEdit* m_target = nullptr;
    QCheckBox* m_hasDeadline = nullptr;
    QWidget* m_deadlineRow = nullptr;
    QDateEdit* m_deadline = nullptr;
    QCheckBox* m_remind = nullptr;
    QWidget* m_remindRow = nullptr;
    QTimeEdit* m_remindTime = nullptr;
    QLabel* m_footer = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_remove = nullptr;
};
