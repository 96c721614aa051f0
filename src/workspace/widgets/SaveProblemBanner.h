#pragma once

#include <QFrame>

class QLabel;
class UnsavedTexts;

// The notice over the editor while the library cannot take the writer's text (a read-only or
// full disk, a library folder gone): the cause, and that the text stays here until the disk
// takes it. It never takes the keyboard: a failure the writer did not cause by a command must
// not swallow the keys typed next. Shown while the store's unsaved texts name a problem.
class SaveProblemBanner : public QFrame {
    Q_OBJECT
public:
    explicit SaveProblemBanner(UnsavedTexts& unsaved, QWidget* parent = nullptr);

    QString message() const;

signals:
    // Shown or hidden, so that the editor screen places it again.
    void changed();

private:
    void refresh();

    UnsavedTexts& m_unsaved;
    QLabel* m_message = nullptr;
};
