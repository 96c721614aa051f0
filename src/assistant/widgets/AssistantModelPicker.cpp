#include "assistant/widgets/AssistantModelPicker.h"

#include "assistant/AssistantModel.h"
#include "platform/Settings.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
const QString settingKey = QStringLiteral("assistantModel");
}

AssistantModelPicker::AssistantModelPicker(QWidget* parent) : QComboBox(parent)
{
    for (AssistantModel model : allAssistantModels)
        addItem(label(model), rawValue(model));
    showSetting();
    connect(this, &QComboBox::activated, this,
            [this](int row) { Settings::instance().setValue(settingKey, itemData(row).toString()); });
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == settingKey)
            showSetting();
    });
}

void AssistantModelPicker::showSetting()
{
    setCurrentIndex(findData(rawValue(chosenAssistantModel())));
    setToolTip(currentText());
}

QString AssistantModelPicker::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int room =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    const QString whole = currentText();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    // "Claude Haiku 5.5 (nejrychlejší, nejlevnější)": the name is what tells the models apart.
    const qsizetype note = whole.indexOf(QStringLiteral(" ("));
    const QString name = note > 0 ? whole.left(note) : whole;
    return metrics.elidedText(name, Qt::ElideRight, room);
}

void AssistantModelPicker::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
