#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

#include "publishing/PublishRecords.h"
#include "publishing/PublishTarget.h"
#include "text/FrontMatter.h"

class LibrarySheet;
class LibraryStore;

// What the publish dialog decides and does, apart from showing it: the choices it starts
// with, the post it builds from a sheet, and one publish of a sheet to a target with what a
// success leaves in the library and the settings. Main thread only.
namespace PublishRun {

// The front matter's "draft" as a choice: "true", "yes", "ano" draft; "false", "no", "ne"
// published at once; anything else (or nothing) leaves the choice as it is.
std::optional<bool> draftChoice(const std::optional<FrontMatter>& front);

// The target of the last successful publish when it is still configured, else the first one.
std::optional<QUuid> initialTarget(const QList<PublishTarget>& targets, const QString& lastTarget);

// The sheet's tags (when they go along), then the front matter's "tags" and "categories",
// each name once whatever its letter case, spelled as it came first.
QStringList tags(const QStringList& sheetTags, bool includeSheetTags,
                 const std::optional<FrontMatter>& front);
// "description", else "excerpt", else "summary".
std::optional<QString> excerpt(const std::optional<FrontMatter>& front);

struct Choices {
    bool draft = true;
    bool includeTags = true;
};

// Why the sheet cannot be published at all: a locked sheet whose text is not open.
std::optional<QString> refusal(const LibrarySheet& sheet);

// Publishes the sheet: saves it under its final name first, updates the post recorded for
// this sheet and target (or creates one), and on success records the post under the sheet
// and remembers the target as the last one. A failure records nothing. The outcome is
// recorded even when the caller has gone meanwhile.
QFuture<PublishResult> start(LibraryStore& store, LibrarySheet* sheet, const PublishTarget& target,
                             const Choices& choices);

// The address a result link may open: only http and https.
std::optional<QUrl> openableLink(const std::optional<QString>& address);

} // namespace PublishRun
