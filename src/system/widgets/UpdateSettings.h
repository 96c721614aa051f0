#pragma once

#include <QGroupBox>

#include "system/UpdateChecker.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The "Aktualizace" section of the general settings: the daily check on or off, the running
// version with what the last check found, and a check by hand. Without a feed only the
// version is shown: there is nothing to check against.
class UpdateSettings : public QGroupBox {
    Q_OBJECT
public:
    explicit UpdateSettings(UpdateChecker& checker, QWidget* parent = nullptr);

    QCheckBox* dailyToggle() const { return m_daily; }
    QLabel* status() const { return m_status; }
    QPushButton* downloadButton() const { return m_download; }
    QPushButton* checkButton() const { return m_check; }

    // The status line for the checker's present state.
    static QString statusText(const UpdateChecker& checker);

private:
    void refresh();

    UpdateChecker& m_checker;
    QCheckBox* m_daily = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_check = nullptr;
};
