#pragma once

#include <QObject>

class LibraryStore;

// Reports, once per turn of the event loop, that something a navigation view shows may have
// changed: any of the store signals it was told to follow, or any field of any sheet.
class LibraryWatch : public QObject {
    Q_OBJECT
public:
    explicit LibraryWatch(LibraryStore& library, QObject* parent = nullptr);

    // Follows another signal, of the store or of any other object.
    template <typename Sender, typename Signal> void follow(Sender* sender, Signal signal)
    {
        connect(sender, signal, this, &LibraryWatch::schedule);
    }

    // Reports a change from elsewhere, with the followed ones.
    void schedule();
    // Whether a refresh is still to come.
    bool pending() const { return m_pending; }
    // The refresh has run: a scheduled one is dropped.
    void settle() { m_pending = false; }

signals:
    void changed();

private:
    bool m_pending = false;
};
