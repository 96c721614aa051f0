#pragma once

#include "library/LibrarySheet.h"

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

    // From now on, a change of what typing changes (the text, the time of the change, the
    // statistics, who edited it) is reported as `sheetEdited`, not as `changed`: a view that
    // follows it updates that sheet alone instead of everything on every keystroke.
    void reportEditsApart() { m_editsApart = true; }
    static bool isEdit(LibrarySheet::Field field);

    // Reports a change from elsewhere, with the followed ones.
    void schedule();
    // Whether a refresh is still to come.
    bool pending() const { return m_pending; }
    // The refresh has run: a scheduled one is dropped.
    void settle() { m_pending = false; }

signals:
    void changed();
    void sheetEdited(LibrarySheet* sheet, LibrarySheet::Field field);

private:
    bool m_pending = false;
    bool m_editsApart = false;
};
