// The document actions of the application state: what views and menus call to change the
// library. The store does the file work; these decide what to act on and keep the selection
// and the list's order consistent with it.

#include "shell/AppState.h"

#include "editor/EditorBus.h"
#include "library/CanonicalText.h"
#include "library/SaveCycle.h"
#include "library/SheetFile.h"
#include "library/SheetPaths.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "shell/SheetListOrder.h"
#include "shell/SheetSplit.h"
#include "shell/VersionRestore.h"
#include "text/TextTools.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace {

const QString inbox = QStringLiteral("Doručené");
const QString sortKeySetting = QStringLiteral("sortBy");
const QString manualSort = QStringLiteral("manual");
constexpr qint64 focusDelayMs = 400;

QString folderOf(const LibrarySheet* sheet)
{
    return SheetPaths::folderOf(sheet->relPath());
}

QString fileNameOf(const LibrarySheet* sheet)
{
    return SheetPaths::fileNameOf(sheet->relPath());
}

// The group a new sheet goes to: the selected group, else the inbox.
QString targetGroup(const std::optional<SidebarItem>& sidebar)
{
    if (sidebar && sidebar->kind() == SidebarItem::Kind::group)
        return sidebar->text();
    return inbox;
}

} // namespace

// ----- sheets and groups

QList<LibrarySheet*> AppState::sheetsWithIDs(const QStringList& ids) const
{
    QSet<QUuid> wanted;
    for (const QString& text : ids) {
        const QUuid id = QUuid::fromString(text.trimmed());
        if (!id.isNull())
            wanted.insert(id);
    }
    // The store's order, not the payload's.
    QList<LibrarySheet*> found;
    for (LibrarySheet* sheet : m_library->sheets()) {
        if (wanted.contains(sheet->id()))
            found.append(sheet);
    }
    return found;
}

void AppState::newSheet()
{
    const bool favorite = m_sidebar == SidebarItem::favorites();
    showNewSheet(m_library->newSheet(targetGroup(m_sidebar), QString(), favorite));
}

void AppState::newSheetFromTemplate(const QString& templatePath)
{
    // A template edited elsewhere may carry CR LF; sheet texts hold "\n" only.
    const QString raw = TextTools::normalizeLineEndings(SheetFile::read(templatePath).value_or(QString()));
    showNewSheet(
        m_library->newSheet(targetGroup(m_sidebar), LibraryStore::fillTemplate(raw, Clock::now()), false));
}

void AppState::showNewSheet(LibrarySheet* sheet)
{
    // Without a sheet the store has said why.
    if (!sheet)
        return;
    // The trash would hide it.
    if (m_sidebar == SidebarItem::trash())
        setSidebar(SidebarItem::all());
    setSearchText(QString());
    setSelectedSheetID(sheet->id());
}

void AppState::saveSearchAsSmartGroup()
{
    const QString query = TextTools::trimmedSpaces(m_searchText);
    LibraryStore::SmartGroup group;
    group.id = QUuid::createUuid();
    group.name = query.isEmpty() ? tr("Nová chytrá skupina") : tr("„%1“").arg(query);
    if (!query.isEmpty())
        group.text = query;
    if (m_sidebar && m_sidebar->kind() == SidebarItem::Kind::group)
        group.group = m_sidebar->text();
    if (m_sidebar && m_sidebar->kind() == SidebarItem::Kind::tag)
        group.tags = QStringList{m_sidebar->text()};
    if (m_sidebar == SidebarItem::favorites())
        group.favoritesOnly = true;
    setEditingSmartGroup(group);
}

void AppState::renameGroup(const QString& groupPath, const QString& newName)
{
    const QString newPath = m_library->renameGroup(groupPath, newName);
    if (m_sidebar == SidebarItem::group(groupPath))
        setSidebar(SidebarItem::group(newPath));
}

void AppState::deleteGroup(const QString& groupPath)
{
    m_library->deleteGroup(groupPath);
    if (m_sidebar && m_sidebar->kind() == SidebarItem::Kind::group)
        setSidebar(SidebarItem::all());
}

void AppState::move(const QStringList& ids, const QString& groupPath)
{
    for (LibrarySheet* sheet : sheetsWithIDs(ids))
        m_library->move(sheet, groupPath);
}

void AppState::toggleFavorite(LibrarySheet* sheet)
{
    if (!sheet)
        return;
    const bool on = !sheet->favorite();
    sheet->setFavorite(on);
    m_library->setFavorite(sheet, on);
}

void AppState::trash(LibrarySheet* sheet)
{
    if (!sheet)
        return;
    if (m_selectedSheetID == sheet->id())
        setSelectedSheetID(QUuid());
    m_library->trash(sheet);
}

void AppState::deleteForever(LibrarySheet* sheet)
{
    if (!sheet)
        return;
    if (m_selectedSheetID == sheet->id())
        setSelectedSheetID(QUuid());
    m_library->deleteForever(sheet);
}

void AppState::emptyTrash()
{
    QList<LibrarySheet*> trashed;
    for (LibrarySheet* sheet : m_library->sheets()) {
        if (sheet->trashed())
            trashed.append(sheet);
    }
    for (LibrarySheet* sheet : trashed)
        deleteForever(sheet);
}

// ----- order

void AppState::freezeOrder(const QString& groupPath)
{
    Settings& settings = Settings::instance();
    const QString sortKey = settings.stringValue(sortKeySetting);
    if (sortKey == manualSort)
        return;
    QList<LibrarySheet*> own;
    for (LibrarySheet* sheet : m_library->sheets()) {
        if (!sheet->trashed() && CanonicalText::sameText(folderOf(sheet), groupPath))
            own.append(sheet);
    }
    QStringList names;
    for (const LibrarySheet* sheet : sorted(own, sortKey))
        names.append(fileNameOf(sheet));
    m_library->saveOrder(names, groupPath);
    // Global: from now on every group is listed in its manual order.
    settings.setValue(sortKeySetting, manualSort);
}

void AppState::reorder(const QStringList& ids, LibrarySheet* target)
{
    if (!target)
        return;
    const QString group = folderOf(target);
    // What the user sees becomes the stored order before the drop changes it.
    freezeOrder(group);
    // Each goes right before the target in turn, so the dropped sheets keep the store's order.
    for (LibrarySheet* sheet : sheetsWithIDs(ids)) {
        if (sheet != target)
            m_library->reorder(sheet, target, group);
    }
}

void AppState::shiftCurrent(qint64 by)
{
    LibrarySheet* sheet = currentSheet();
    if (!sheet || sheet->trashed())
        return;
    freezeOrder(folderOf(sheet));
    m_library->shift(sheet, by);
}

QList<LibrarySheet*> AppState::sorted(const QList<LibrarySheet*>& sheets, const QString& sortKey)
{
    return SheetListOrder::sorted(sheets, sortKey);
}

// ----- versions

void AppState::setPreviewVersion(const std::optional<LibraryStore::SheetVersion>& value)
{
    assign(m_previewVersion, value, &AppState::previewVersionChanged);
}

void AppState::saveVersion()
{
    LibrarySheet* sheet = currentSheet();
    if (!sheet || sheet->trashed())
        return;
    m_library->writeWithFinalName(sheet);
    m_library->snapshot(sheet, sheet->content());
}

void AppState::saveNamedVersion(const QString& name)
{
    LibrarySheet* sheet = currentSheet();
    if (!sheet || sheet->trashed() || sheet->sealed())
        return;
    m_library->saveNamedVersion(sheet, name);
}

void AppState::restoreVersion(const LibraryStore::SheetVersion& version)
{
    LibrarySheet* sheet = currentSheet();
    if (!sheet || sheet->trashed())
        return;
    const QString text = m_library->readVersion(version);
    // An unreadable version reads as empty: restoring it would wipe the sheet.
    if (const std::optional<QString> refusal = VersionRestore::refusal(version, text)) {
        m_library->setErrorMessage(*refusal);
        return;
    }
    m_library->writeWithFinalName(sheet);
    m_library->snapshot(sheet, sheet->content());
    m_library->saveCycle().setSkipStatsOnce(sheet, true);
    // Through the editor, so the restore is an edit that saves and undoes like typing.
    EditorBus::postReplaceText(text, sheet->id());
    setPreviewVersion(std::nullopt);
}

// ----- sprints

void AppState::setSprint(const std::optional<Sprint>& value)
{
    const qint64 wordsBefore = sprintWords();
    assign(m_sprint, value, &AppState::sprintChanged);
    if (sprintWords() != wordsBefore)
        emit sprintWordsChanged();
}

void AppState::setSprintResult(const std::optional<SprintResult>& value)
{
    assign(m_sprintResult, value, &AppState::sprintResultChanged);
}

qint64 AppState::sprintWords() const
{
    if (!m_sprint)
        return 0;
    return SprintTimer::words(m_library->writingLog().sessionWords(), m_sprint->startWords);
}

void AppState::sessionWordsMoved()
{
    if (m_sprint)
        emit sprintWordsChanged();
}

void AppState::startSprint(qint64 minutes, std::optional<qint64> goal, bool focus)
{
    // Pending saves first, so the session's word count is current.
    m_library->flushAll();
    connect(&m_library->writingLog(), &WritingLog::sessionWordsChanged, this, &AppState::sessionWordsMoved,
            Qt::UniqueConnection);
    // The focus switch of a sprint replaced before it came belongs to that sprint.
    if (m_sprintFocus)
        m_sprintFocus->cancel();
    const bool enteredFocus = focus && !m_focusMode;
    setSprint(Sprint{Clock::now(), double(minutes) * 60.0, goal, m_library->writingLog().sessionWords(),
                     enteredFocus});
    if (enteredFocus) {
        // Lets the set-up dialog close first.
        if (!m_sprintFocus)
            m_sprintFocus = std::make_unique<DelayedCall>([this] { setFocusMode(true); });
        m_sprintFocus->start(focusDelayMs);
    }
    if (!m_sprintTimer)
        m_sprintTimer = std::make_unique<DelayedCall>([this] { finishSprint(true); });
    m_sprintTimer->start(minutes * 60 * 1000);
}

void AppState::followSprint(QObject* context, const std::function<void()>& changed,
                            const std::function<void()>& counted)
{
    connect(this, &AppState::sprintChanged, context, changed);
    connect(this, &AppState::sprintWordsChanged, context, counted);
}

void AppState::finishSprint(bool completed)
{
    if (!m_sprint)
        return;
    const Sprint sprint = *m_sprint;
    m_library->flushAll();
    const qint64 sessionWords = m_library->writingLog().sessionWords();
    const qint64 words = SprintTimer::words(sessionWords, sprint.startWords);
    const qint64 minutes = SprintTimer::minutes(sprint.start.msecsTo(Clock::now()));
    if (m_sprintTimer)
        m_sprintTimer->cancel();
    // A sprint stopped before its focus switch came must not leave focus mode on behind it.
    if (m_sprintFocus)
        m_sprintFocus->cancel();
    setSprint(std::nullopt);
    if (sprint.enteredFocus && m_focusMode)
        setFocusMode(false);
    if (SprintTimer::isRecorded(sessionWords, sprint.startWords, completed)) {
        m_library->writingLog().recordSprint(minutes, words);
        if (completed && playSound)
            playSound(QStringLiteral("Glass"));
    }
    setSprintResult(SprintResult{QUuid::createUuid(), words, minutes, sprint.goal, completed});
}

// ----- split and join

void AppState::splitSheet(LibrarySheet* sheet, qsizetype at)
{
    if (!sheet || sheet->trashed())
        return;
    const QString content = sheet->content();
    const SheetSplit::Cut cut = SheetSplit::cut(content, at);
    if (cut.kind == SheetSplit::Cut::Kind::Nothing)
        return;
    if (cut.kind == SheetSplit::Cut::Kind::Refused) {
        m_library->setErrorMessage(SheetSplit::refusal());
        return;
    }
    // The store keeps the whole text as a version before it cuts it.
    m_library->writeWithFinalName(sheet);

    // The second part exists before the first is cut, so a failure loses nothing, and a
    // crash in between leaves no part twice.
    const QString folder = folderOf(sheet);
    LibrarySheet* second =
        m_library->splitSheet(sheet, cut.head + QLatin1Char('\n'), cut.tail + QLatin1Char('\n'));
    if (!second)
        return;

    QList<LibrarySheet*> listed = m_library->orderedSheets(folder, false);
    listed.removeAll(second);
    const qsizetype position = listed.indexOf(sheet);
    LibrarySheet* following =
        position >= 0 && position + 1 < listed.size() ? listed.at(position + 1) : nullptr;
    m_library->reorder(second, following, folder);
    m_library->renameToTitle(sheet);
    if (second->encrypted() && !m_library->isLockedGroup(folder))
        m_library->renameToTitle(second);
    setSelectedSheetID(second->id());
}

void AppState::joinNext()
{
    LibrarySheet* sheet = currentSheet();
    if (!sheet || sheet->trashed())
        return;
    const QList<LibrarySheet*> listed = m_library->orderedSheets(folderOf(sheet), false);
    const qsizetype position = listed.indexOf(sheet);
    if (position < 0 || position + 1 >= listed.size()) {
        m_library->setErrorMessage(
            tr("Za tímto listem už ve skupině žádný další není (pořadí podle „Vlastního pořadí“)."));
        return;
    }
    LibrarySheet* next = listed.at(position + 1);
    // A sealed sheet has no text in memory: joining would trash it without its words.
    for (const LibrarySheet* part : {sheet, next}) {
        if (part->sealed()) {
            m_library->setErrorMessage(
                tr("Listy nelze spojit: list „%1“ je zamčený. Nejdřív odemkněte zamčené listy.")
                    .arg(part->title()));
            return;
        }
    }
    // Its text would be written in the clear into a sheet that is not encrypted.
    if (next->encrypted() && !sheet->encrypted()) {
        m_library->setErrorMessage(tr("Listy nelze spojit: list „%1“ je zašifrovaný a list „%2“ ne.")
                                       .arg(next->title(), sheet->title()));
        return;
    }
    // The store keeps both texts as versions before it joins them.
    m_library->writeWithFinalName(sheet);
    m_library->writeWithFinalName(next);
    m_library->joinSheets(sheet, next, SheetSplit::joined(sheet->content(), next->content()));
}
