#pragma once

#include "editor/EditorBus.h"
#include "navigation/NavigationFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

// The navigation fixture with the editor bus recorded and the library's metadata readable.
class InspectorFixture : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        connection = QObject::connect(&EditorBus::instance(), &EditorBus::notified,
                                      [this](const QString& name, const QVariantMap& info) {
                                          posted << std::pair{name, info};
                                      });
    }

    void TearDown() override
    {
        QObject::disconnect(connection);
        NavigationFixture::TearDown();
    }

    // The record as the store's writes left it: they are waited for first.
    QJsonObject entryJson(const QString& relPath) const
    {
        library().flushMeta();
        QFile file(dir.filePath(QStringLiteral(".vellora/knihovna.json")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QStringLiteral("sheets"))
            .toObject()
            .value(relPath)
            .toObject();
    }

    // Lets deferred deletions and queued refreshes run.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<std::pair<QString, QVariantMap>> posted;
    QMetaObject::Connection connection;
};
