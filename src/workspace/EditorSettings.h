#pragma once

#include "editor/EditorStyle.h"

#include <QObject>
#include <QStringList>

// The editor settings as every editor reads them: the current `EditorStyle`, built field by
// field from the settings, and a signal each time a changed setting gives another style, so
// an open editor restyles once per change, wherever the setting was changed.
class EditorSettings : public QObject {
    Q_OBJECT
public:
    // The keys of the 21 settings that make up `EditorStyle`.
    static const QStringList& styleKeys();

    explicit EditorSettings(QObject* parent = nullptr);

    const EditorStyle& style() const { return m_style; }

signals:
    void styleChanged();

private:
    void settingChanged(const QString& key);

    EditorStyle m_style;
};
