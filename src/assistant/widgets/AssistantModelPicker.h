#pragma once

#include <QComboBox>

// The model picker of every assistant view: one row per model in the fixed order, showing
// the model's label, bound to the setting `assistantModel`. A setting that holds no model id
// shows Opus; choosing a row writes its model id at once.
class AssistantModelPicker : public QComboBox {
    Q_OBJECT
public:
    explicit AssistantModelPicker(QWidget* parent = nullptr);

private:
    void showSetting();
};
