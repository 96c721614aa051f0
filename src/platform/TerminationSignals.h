#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (the session ending, `kill`), SIGINT and SIGHUP end the event loop normally instead
// of killing the process, so the application's quit handling still saves pending edits.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for the life of the returned object; one at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    QSocketNotifier* m_notifier = nullptr;
};
