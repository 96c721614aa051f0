#pragma once

#include "library/AuthorshipFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The authorship records of a library, `.vellora/autorstvi/<sheet id>.json`: which stretches
// of each sheet the assistant wrote or the author pasted (one AuthorshipFile per sheet id).
// A record is read once per sheet id and then kept for the life of the ledger, so a file
// changed on disk afterwards counts only for the next store. Failures are ignored: the
// records are bookkeeping and never stand in the way of an edit.
//
// The store owns one and answers its authorship functions through it; the store decides
// which id a sheet has and whether its spans may be kept at all (an encrypted sheet's may not).
class AuthorshipLedger {
public:
    // What the ledger needs of the library.
    struct Services {
        // The library's `.vellora/autorstvi` as it is now: the library can move to another folder.
        std::function<QString()> folder;
        // Nothing when a write at the path stays inside the library; else why not.
        std::function<std::optional<QString>(const QString& path)> outside;
    };

    explicit AuthorshipLedger(Services services);

    // The record file of a sheet id; nothing for an id that is not a valid sheet id.
    std::optional<QString> pathOf(const QString& sheetId) const;
    // The spans of the id: read from its file the first time (no spans when it cannot be
    // read), then the ones kept.
    QList<AuthorSpan> spans(const QString& sheetId);
    // Keeps the spans and writes them to the id's file.
    void keep(const QString& sheetId, const QList<AuthorSpan>& spans);
    // Keeps no spans for the id and removes its file.
    void clear(const QString& sheetId);

private:
    // The file of the id when the library may write there.
    std::optional<QString> writablePath(const QString& sheetId) const;

    Services m_services;
    // Spans already read or written, by sheet id.
    QHash<QString, QList<AuthorSpan>> m_cache;
};
