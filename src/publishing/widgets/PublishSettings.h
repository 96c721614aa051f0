#pragma once

#include <QGroupBox>
#include <QList>
#include <QPointer>

#include "publishing/PublishTarget.h"

class PublishTargetEditor;
class QLabel;
class QVBoxLayout;

// The "Publikování" section of the settings window's export tab: the configured blogs with
// their edit and remove buttons, a button to add one, and where their secrets live. Keeps
// its own copy of the list, loaded when it is made; every change stores the whole list.
class PublishSettings : public QGroupBox {
    Q_OBJECT
public:
    explicit PublishSettings(QWidget* parent = nullptr);

    const QList<PublishTarget>& targets() const { return m_targets; }
    // The open target editor, if any.
    PublishTargetEditor* editor() const;

    void add();
    void edit(const QUuid& id);
    void remove(const QUuid& id);

private:
    void openEditor(const PublishTarget& target);
    void rebuild();

    QList<PublishTarget> m_targets;
    QVBoxLayout* m_rows;
    QLabel* m_empty;
    QPointer<PublishTargetEditor> m_editor;
};
