#pragma once

#include "editor/MarkdownHighlighter.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class LibraryStore;
class LibrarySheet;

// What one editor knows of the rest of the library: which wiki-link targets exist, the names
// of the characters and places to underline, and the titles the link completion offers. Both
// caches belong to one editor and are read on the main thread.
class EditorLibraryLinks {
public:
    static constexpr qint64 titleKeysLifetimeMs = 2000;

    explicit EditorLibraryLinks(const LibraryStore& store) : m_store(store) {}

    // Whether a sheet outside the trash has the title's key. The keys are collected again
    // when they are older than two seconds.
    bool linkExists(const QString& title);
    // After a link click: the next question collects the keys again, so a sheet the click
    // created counts as existing at once.
    void forgetTitleKeys() { m_titleKeysMs.reset(); }

    // A click on a link in the editor showing `sheet`: a wiki link is followed through `open`
    // (the application's openLink: the target opened, or created when missing), after which the
    // keys are collected anew. False, and nothing done, for any other link or without a sheet.
    using OpenLink = std::function<void(const QString& title, LibrarySheet* source)>;
    bool linkClicked(const QUrl& url, LibrarySheet* sheet, const OpenLink& open);

    // The patterns of the entity sheets, built again only when an entity sheet, its kind, title,
    // aliases or synopsis changed.
    QList<MarkdownHighlighter::EntityPattern> entityPatterns();
    // The text the patterns are built from; equal keys give equal patterns.
    static QString entitiesKey(const QList<LibrarySheet*>& entities);

    // The titles offered after "[[": every sheet outside the trash but the edited one, the
    // most recently updated first.
    QStringList completionTitles(const QUuid& editedSheet) const;
    // The offered titles for a partial title, compared without regard to case and accents:
    // those that start with it, then those that contain it elsewhere; each once, at most 40.
    static QStringList matchingTitles(const QStringList& titles, const QString& partial);
    static constexpr int maxCompletions = 40;

    // The highlighter's link check and entity source, answered by `links` while it exists;
    // afterwards every link counts as existing and no names are marked.
    static MarkdownHighlighter::Services services(const std::shared_ptr<EditorLibraryLinks>& links);

private:
    const LibraryStore& m_store;
    QSet<QString> m_titleKeys;
    // When the title keys were gathered; asked once per link on every keystroke, so it is
    // read as a plain number, not as a local date.
    std::optional<qint64> m_titleKeysMs;
    // What an entity pattern is made of, for the sheets outside the trash in the store's order:
    // while these stay, so do the patterns, in the same order.
    struct EntitySource {
        EntityKind kind;
        QString title;
        QStringList aliases;
        QString synopsis;
        bool operator==(const EntitySource&) const = default;
    };
    bool entitySourcesChanged();
    QList<MarkdownHighlighter::EntityPattern> m_cachedEntities;
    QList<EntitySource> m_entitySources;
    bool m_entitiesBuilt = false;
};
