#include "assistant/widgets/AssistantModelPicker.h"

#include "assistant/AssistantModel.h"
#include "platform/Settings.h"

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
}
