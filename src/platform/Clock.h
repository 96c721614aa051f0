#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class DelayedCall;

// The program's notion of "now". Normally the system clock; tests switch it to a manual
// clock and move it forward, which fires every DelayedCall that falls due on the way, in
// deadline order, so debounce timers can be tested without sleeping.
class Clock {
public:
    static QDateTime now();
    static qint64 nowMs();

    // Switches to the manual clock at the given time.
    static void setNow(const QDateTime& time);
    // Moves the manual clock forward, firing due calls in order.
    static void advance(qint64 ms);
    static void advanceSeconds(double seconds) { advance(qint64(seconds * 1000.0)); }
    // Back to the system clock; pending manual calls are dropped.
    static void useSystemTime();
    static bool isManual();

private:
    friend class DelayedCall;
    static void schedule(DelayedCall* call, qint64 deadlineMs);
    static void unschedule(DelayedCall* call);
};

// A cancellable, restartable single-shot call on the main thread: the debounce primitive.
// Starting it again replaces the pending call. With a repeating interval it fires again and
// again until cancelled.
class DelayedCall : public QObject {
    Q_OBJECT
public:
    explicit DelayedCall(std::function<void()> action, QObject* parent = nullptr);
    ~DelayedCall() override;

    void start(qint64 delayMs);
    void startRepeating(qint64 intervalMs);
    void cancel();
    bool isPending() const { return m_pending; }
    // Runs the pending action now, if there is one.
    void fireNow();

private:
    friend class Clock;
    void fire();

    std::function<void()> m_action;
    QTimer m_timer;
    bool m_pending = false;
    qint64 m_repeatMs = 0;
};
