#pragma once

#include <QGroupBox>

// The settings of exported documents: Czech non-breaking spaces, and what the export style
// decides.
class ExportSettingsSection : public QGroupBox {
    Q_OBJECT
public:
    explicit ExportSettingsSection(QWidget* parent = nullptr);
};
