#pragma once

#include <QGroupBox>

// Quick capture from outside the main window: the tray icon, and where else it is reached.
class QuickCaptureSettings : public QGroupBox {
    Q_OBJECT
public:
    explicit QuickCaptureSettings(QWidget* parent = nullptr);
};
