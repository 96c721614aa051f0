#pragma once

#include <QComboBox>

// The model picker of every assistant view: one row per model in the fixed order, showing
// the model's label, bound to the setting `assistantModel`. A setting that holds no model id
// shows Opus; choosing a row writes its model id at once. Where the closed picker is too narrow
// for the whole label it shows the model's name without the note in brackets, and the whole
// label in its tooltip and its list.
class AssistantModelPicker : public QComboBox {
    Q_OBJECT
public:
    explicit AssistantModelPicker(QWidget* parent = nullptr);

    // What the closed picker draws at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSetting();
};
