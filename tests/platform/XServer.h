#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

// A private Xvfb for the tests of the global key, with client connections and xdotool pointed
// at it. Its keyboard is Xvfb's default one: Super on Mod4, Num Lock on Mod2.
class XServer {
public:
    XServer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return;
        // -displayfd picks a free display and prints its number once the server accepts clients.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("320x240x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }

    ~XServer()
    {
        for (xcb_connection_t* connection : m_connections)
            xcb_disconnect(connection);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }

    bool ok() const { return !m_display.isEmpty(); }
    // ":N", for the DISPLAY of a program started on this server.
    QString display() const { return m_display; }

    // A new client, closed with the server.
    xcb_connection_t* connect()
    {
        xcb_connection_t* connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
        m_connections.push_back(connection);
        return connection;
    }

    static quint32 root(xcb_connection_t* connection)
    {
        return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }

    // Runs xdotool on this display, e.g. {"key", "ctrl+alt+super+n"}; returns when done.
    bool xdotool(const QStringList& arguments) { return xdotoolOutput(arguments).has_value(); }

    // What xdotool printed (window ids for "search"); nothing when it failed.
    std::optional<QByteArray> xdotoolOutput(const QStringList& arguments)
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
            return std::nullopt;
        return tool.readAllStandardOutput();
    }

    // Hands every event that reached the client so far to `handler`, then runs what the
    // handling queued on the event loop.
    static void deliver(xcb_connection_t* connection, const std::function<void(const void*)>& handler)
    {
        // A round trip: every event the server made before it is queued when the reply comes.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            handler(event);
            std::free(event);
        }
        QCoreApplication::processEvents();
    }

private:
    QProcess m_server;
    QString m_display;
    std::vector<xcb_connection_t*> m_connections;
};
