#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QSlider;
class QWidget;

// Controls bound to one settings key each: a change is stored at once, and a change of the key
// made elsewhere (a menu command, another window) shows in the control. No apply step.
namespace SettingsControls {

// A titled section of a settings tab, with a form inside; an empty title draws no header.
QGroupBox* section(const QString& title, QWidget* parent);
QFormLayout* form(QGroupBox* section);

// A small explanatory text in the secondary colour, wrapped onto as many lines as it needs.
QLabel* note(const QString& text, QWidget* parent);

QCheckBox* checkBox(const QString& key, const QString& label, QWidget* parent);

struct Choice {
    QString label;
    QVariant value;
};
// A drop-down whose entries store their values; a stored value that is no entry selects none.
QComboBox* comboBox(const QString& key, const QList<Choice>& choices, QWidget* parent);

// A slider over a decimal setting: from `minimum` to `maximum` in steps of `step`, with the
// value shown beside it as `format` writes it. Returns the row (slider and value text).
struct SliderRow {
    QWidget* row = nullptr;
    QSlider* slider = nullptr;
    QLabel* value = nullptr;
};
SliderRow slider(const QString& key, double minimum, double maximum, double step,
                 std::function<QString(double)> format, QWidget* parent);

} // namespace SettingsControls
