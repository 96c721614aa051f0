/*
 * Builds form widgets whose lasting value lives in `Settings`, with no copy to apply later.
 * `follow` reads a key into its widget at once and again when `Settings::changed` names that key;
 * the widget's own signal writes the user's choice back with `setValue`. Reading blocks the
 * widget's signals, so showing a value does not store it again.
 */
#include "shell/widgets/SettingsControls.h"

#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <cmath>

namespace SettingsControls {

namespace {

// Runs `show` now and again whenever `key` changes, for as long as `control` lives.
void follow(QWidget* control, const QString& key, const std::function<void()>& show)
{
    show();
    // With `control` as the context object, Qt drops the connection when the widget is destroyed,
    // so `show` cannot run on dead pointers.
    QObject::connect(&Settings::instance(), &Settings::changed, control, [key, show](const QString& changed) {
        if (changed == key)
            show();
    });
}

} // namespace

QGroupBox* section(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(box);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return box;
}

QFormLayout* form(QGroupBox* section)
{
    // Null when the box's layout is not a form like the one `section` installs.
    return qobject_cast<QFormLayout*>(section->layout());
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QCheckBox* checkBox(const QString& key, const QString& label, QWidget* parent)
{
    auto* box = new QCheckBox(label, parent);
    follow(box, key, [box, key] {
        const QSignalBlocker quiet(box);
        box->setChecked(Settings::instance().boolValue(key));
    });
    QObject::connect(box, &QCheckBox::toggled, box,
                     [key](bool on) { Settings::instance().setValue(key, on); });
    return box;
}

QComboBox* comboBox(const QString& key, const QList<Choice>& choices, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    for (const Choice& choice : choices)
        combo->addItem(choice.label, choice.value);
    follow(combo, key, [combo, key] {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(combo->findData(Settings::instance().value(key)));
    });
    // `activated` reports a choice by the user, never a change made through `setCurrentIndex`.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [combo, key](int index) { Settings::instance().setValue(key, combo->itemData(index)); });
    return combo;
}

SliderRow slider(const QString& key, double minimum, double maximum, double step,
                 std::function<QString(double)> format, QWidget* parent)
{
    SliderRow result;
    result.row = new QWidget(parent);
    auto* layout = new QHBoxLayout(result.row);
    layout->setContentsMargins(0, 0, 0, 0);
    result.slider = new QSlider(Qt::Horizontal, result.row);
    // The slider counts steps; the setting keeps the decimal value.
    const int steps = int(std::lround((maximum - minimum) / step));
    // From 1.0 to 2.0 by 0.05 gives positions 0 to 20; rounding keeps a quotient just under 20
    // from losing the last step.
    result.slider->setRange(0, steps);
    result.slider->setSingleStep(1);
    result.slider->setPageStep(1);
    result.value = new QLabel(result.row);
    result.value->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    result.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Measured after the font is set. The reserved width keeps the slider's length steady while
    // short values change.
    result.value->setMinimumWidth(result.value->fontMetrics().horizontalAdvance(QStringLiteral("00 pt")) + 8);
    layout->addWidget(result.slider, 1);
    layout->addWidget(result.value);
    QSlider* bar = result.slider;
    QLabel* text = result.value;
    follow(bar, key, [=] {
        const double value = Settings::instance().doubleValue(key);
        const QSignalBlocker quiet(bar);
        // A stored value between two steps moves the handle to the nearest one, and one out of
        // range stops at the end; the text still shows the stored value.
        bar->setValue(int(std::lround((value - minimum) / step)));
        text->setText(format(value));
    });
    QObject::connect(bar, &QSlider::valueChanged, bar, [=](int position) {
        // Rounded to the step, so 1.1 + 5 × 0.05 is stored as 1.35, not 1.3500000000000001.
        const double value = std::round((minimum + position * step) / step) * step;
        // `minimum` must be a multiple of `step`, or the rounding above shifts every position; a
        // step finer than 0.001 would be lost here. The text beside the slider is refreshed
        // through `follow`, not here.
        Settings::instance().setValue(key, std::round(value * 1000.0) / 1000.0);
    });
    return result;
}

} // namespace SettingsControls
