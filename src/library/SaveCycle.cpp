#include "library/SaveCycle.h"

#include "library/CanonicalText.h"
#include "library/LibrarySheet.h"
#include "platform/Clock.h"
#include "text/TextTools.h"

namespace {

// The call is made once per sheet and restarted by every request, which replaces the one
// still pending.
void restart(std::unique_ptr<DelayedCall>& call, const std::function<void()>& action, qint64 delayMs)
{
    if (!call)
        call = std::make_unique<DelayedCall>(action);
    call->start(delayMs);
}

void cancel(const std::unique_ptr<DelayedCall>& call)
{
    if (call)
        call->cancel();
}

} // namespace

SaveCycle::SaveCycle(QObject* parent) : QObject(parent) {}

SaveCycle::~SaveCycle() = default;

SaveCycle::State& SaveCycle::insert(const LibrarySheet* sheet, State&& state) const
{
    auto* self = const_cast<SaveCycle*>(this);
    // The entry goes with the sheet: the address may be taken by another sheet later.
    connect(sheet, &QObject::destroyed, self, [self, sheet] { self->m_states.erase(sheet); });
    return m_states.emplace(sheet, std::move(state)).first->second;
}

SaveCycle::State& SaveCycle::state(const LibrarySheet* sheet) const
{
    const auto found = m_states.find(sheet);
    if (found != m_states.end())
        return found->second;
    State state;
    const QString text = sheet->content();
    state.diskText = text;
    state.savedContent = text;
    state.statsBaseline = TextTools::wordCount(text);
    state.linkTitle = TextTools::title(text);
    return insert(sheet, std::move(state));
}

void SaveCycle::adopt(const LibrarySheet* sheet)
{
    state(sheet);
}

void SaveCycle::adoptScanned(const LibrarySheet* sheet, const QString& text, const QString& title)
{
    if (knows(sheet))
        return;
    State state;
    state.diskText = text;
    state.savedContent = text;
    state.linkTitle = title;
    insert(sheet, std::move(state));
}

QString SaveCycle::diskText(const LibrarySheet* sheet) const
{
    return state(sheet).diskText;
}

void SaveCycle::setDiskText(const LibrarySheet* sheet, const QString& text)
{
    state(sheet).diskText = text;
}

QString SaveCycle::savedContent(const LibrarySheet* sheet) const
{
    return state(sheet).savedContent;
}

void SaveCycle::setSavedContent(const LibrarySheet* sheet, const QString& text)
{
    state(sheet).savedContent = text;
}

bool SaveCycle::hasUnsavedEdits(const LibrarySheet* sheet) const
{
    return !CanonicalText::sameText(sheet->content(), state(sheet).savedContent);
}

std::optional<qint64> SaveCycle::statsBaseline(const LibrarySheet* sheet) const
{
    return state(sheet).statsBaseline;
}

void SaveCycle::setStatsBaseline(const LibrarySheet* sheet, std::optional<qint64> words)
{
    state(sheet).statsBaseline = words;
}

bool SaveCycle::skipStatsOnce(const LibrarySheet* sheet) const
{
    return state(sheet).skipStatsOnce;
}

void SaveCycle::setSkipStatsOnce(const LibrarySheet* sheet, bool skip)
{
    state(sheet).skipStatsOnce = skip;
}

std::optional<QDateTime> SaveCycle::lastSnapshot(const LibrarySheet* sheet) const
{
    return state(sheet).lastSnapshot;
}

void SaveCycle::setLastSnapshot(const LibrarySheet* sheet, const std::optional<QDateTime>& time)
{
    state(sheet).lastSnapshot = time;
}

bool SaveCycle::needsOpenSnapshot(const LibrarySheet* sheet) const
{
    return state(sheet).needsOpenSnapshot;
}

void SaveCycle::setNeedsOpenSnapshot(const LibrarySheet* sheet, bool needed)
{
    state(sheet).needsOpenSnapshot = needed;
}

QString SaveCycle::linkTitle(const LibrarySheet* sheet) const
{
    return state(sheet).linkTitle;
}

void SaveCycle::setLinkTitle(const LibrarySheet* sheet, const QString& title)
{
    state(sheet).linkTitle = title;
}

DelayedCall* SaveCycle::saveWork(const LibrarySheet* sheet) const
{
    return state(sheet).saveWork.get();
}

DelayedCall* SaveCycle::renameWork(const LibrarySheet* sheet) const
{
    return state(sheet).renameWork.get();
}

DelayedCall* SaveCycle::statsWork(const LibrarySheet* sheet) const
{
    return state(sheet).statsWork.get();
}

void SaveCycle::scheduleSave(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs)
{
    restart(state(sheet).saveWork, action, delayMs);
}

void SaveCycle::scheduleRename(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs)
{
    restart(state(sheet).renameWork, action, delayMs);
}

void SaveCycle::scheduleStats(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs)
{
    State& entry = state(sheet);
    ++entry.statsGeneration;
    restart(entry.statsWork, action, delayMs);
}

void SaveCycle::cancelSave(const LibrarySheet* sheet)
{
    cancel(state(sheet).saveWork);
}

void SaveCycle::cancelRename(const LibrarySheet* sheet)
{
    cancel(state(sheet).renameWork);
}

void SaveCycle::cancelStats(const LibrarySheet* sheet)
{
    State& entry = state(sheet);
    cancel(entry.statsWork);
    ++entry.statsGeneration;
}

bool SaveCycle::isSavePending(const LibrarySheet* sheet) const
{
    const DelayedCall* call = saveWork(sheet);
    return call && call->isPending();
}

bool SaveCycle::isRenamePending(const LibrarySheet* sheet) const
{
    const DelayedCall* call = renameWork(sheet);
    return call && call->isPending();
}

qint64 SaveCycle::statsGeneration(const LibrarySheet* sheet) const
{
    return state(sheet).statsGeneration;
}
