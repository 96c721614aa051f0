#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Every thread of the global pool kept busy until `release`, so that work handed to the pool
// meanwhile waits in its queue: a background search as slow as a test needs. `release` lets the
// queue run and waits until it is empty, without running the caller's event loop, so what the
// work posted back is still to be delivered.
class HeldWorkers {
public:
    HeldWorkers() : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i) {
            QThreadPool::globalInstance()->start([this] {
                m_held.release();
                m_gate.acquire();
            });
        }
        // Each thread is held, none only queued.
        m_held.acquire(m_threads);
    }

    ~HeldWorkers() { release(); }

    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_gate.release(m_threads);
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    const int m_threads;
    QSemaphore m_held;
    QSemaphore m_gate;
    bool m_released = false;
};
