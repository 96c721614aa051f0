#pragma once

#include <QWidget>

class QComboBox;

// A pop-up of every export style bound to the setting "exportStyle", and a button that opens
// the export styles window. It follows the user's styles as they change in that window.
class ExportStylePicker : public QWidget {
    Q_OBJECT
public:
    explicit ExportStylePicker(QWidget* parent = nullptr);

    QComboBox* comboBox() const { return m_combo; }

private:
    void rebuild();

    QComboBox* m_combo;
};
