#pragma once

#include <QFrame>
#include <QLabel>

// Small pieces the assistant's views share. Texts that may come from the model or the user go
// into labels as plain text only.
namespace AssistantLabels {

inline QLabel* plain(const QString& text, QWidget* parent, bool secondary = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

inline QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace AssistantLabels
