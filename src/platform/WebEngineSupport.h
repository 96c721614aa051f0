#pragma once

#include <QByteArray>
#include <QString>

// Whether this process can start the web engine that draws the preview. Chromium refuses to
// run as root with its sandbox on and ends the whole process when asked to, so the views that
// need it ask first and say why instead.
namespace WebEngineSupport {

struct Inputs {
    bool root = false;
    // QTWEBENGINE_DISABLE_SANDBOX and QTWEBENGINE_CHROMIUM_FLAGS as set.
    QByteArray disableSandbox;
    QByteArray chromiumFlags;
    // The helper process the engine starts; empty when none was found.
    QString processPath;
};

// The inputs of this process.
Inputs current();

// Why the engine cannot start, in the interface language; empty when it can.
QString unavailableReason(const Inputs& inputs);
QString unavailableReason();

} // namespace WebEngineSupport
