/*
 * Runs one assistant request at a time for the current sheet and carries its answer back into the
 * text. run() takes a snapshot of the target and opens a stream, whose pieces gather in m_output
 * until a finish or a failure leads to endJob(), where it is settled whether the answer may
 * replace its source. A proofreading answer is parsed into suggestions instead; their ranges are
 * located again after edits and mirrored as highlights. Edits are posted over the editor bus and
 * confirmed by comparing the sheet's content afterwards.
 */
#include "assistant/AssistantSession.h"

#include "assistant/AssistantModel.h"
#include "assistant/AssistantPrompts.h"
#include "assistant/ClaudeStream.h"
#include "editor/EditorBus.h"
#include "platform/Keychain.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("AssistantSession", text);
}

// Ranges are half-open, so neighbours that only touch do not overlap: {0,3} and {3,2} fail the
// second test, 3 < 3.
bool overlaps(TextRange a, TextRange b)
{
    return a.location < b.end() && b.location < a.end();
}

// Predicts the content after an edit: "abcdef" with the range {2,3} and "X" gives "abXf". The
// range must lie within the text.
QString replaced(const QString& text, TextRange range, const QString& with)
{
    return text.left(range.location) + with + text.mid(range.end());
}

} // namespace

AssistantSession::Services AssistantSession::defaultServices()
{
    // editorSelection stays unset here, so currentTarget() passes no selection until the owner
    // supplies the function.
    Services services;
    services.openStream = [](const ClaudeRequest& request, QObject* parent) {
        return ClaudeClient::stream(request, parent);
    };
    return services;
}

AssistantSession::AssistantSession(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    m_busConnection =
        connect(&EditorBus::instance(), &EditorBus::notified, this, &AssistantSession::busNotified);
}

AssistantSession::~AssistantSession()
{
    // The bus goes first, so that nothing posted below can call busNotified() on a session being
    // torn down.
    disconnect(m_busConnection);
    dropJob();
    // The inspector deletes its panel when another tab is chosen or the column is hidden: the
    // highlights go with it, or nothing would clear them.
    if (m_highlighting)
        postHighlights({});
}

void AssistantSession::setSheet(LibrarySheet* sheet)
{
    // The same object counts as unchanged only while its id is still the remembered one.
    if (sheet == m_sheet && (!sheet || sheet->id() == m_sheetID))
        return;
    // Kept before m_sheetID is overwritten: reset() has to clear the highlights of the sheet being
    // left, not of the new one.
    const QUuid previous = m_sheetID;
    m_sheet = sheet;
    m_sheetID = sheet ? sheet->id() : QUuid();
    reset(previous.isNull() ? std::nullopt : std::optional<QUuid>(previous));
}

// ---- key

void AssistantSession::refreshKey()
{
    const bool hasKey = ClaudeClient::apiKey().has_value();
    if (hasKey == m_hasKey)
        return;
    m_hasKey = hasKey;
    emit changed();
}

QString AssistantSession::saveKey(const QString& input)
{
    const QString key = input.trimmed();
    if (key.isEmpty())
        return {};
    const KeychainStatus status = Keychain::save(key, ClaudeClient::keyAccount);
    // The key serves this run even when the keychain refused it; the warning says it will be
    // gone at the next start.
    ClaudeClient::rememberKey(key);
    // This function is static and has no m_hasKey to set; the notification is what brings the
    // listening sessions to refreshKey().
    EditorBus::postAssistantKeyChanged();
    return Keychain::describe(status);
}

void AssistantSession::removeKey()
{
    Keychain::remove(ClaudeClient::keyAccount);
    ClaudeClient::rememberKey(std::nullopt);
    EditorBus::postAssistantKeyChanged();
}

// ---- running a task

QString AssistantSession::content() const
{
    return m_sheet ? m_sheet->content() : QString();
}

AssistantPlace::Target AssistantSession::currentTarget() const
{
    return AssistantPlace::target(content(),
                                  m_services.editorSelection ? m_services.editorSelection() : std::nullopt);
}

bool AssistantSession::canRun(AssistantTask task, const QString& customRequest) const
{
    // The tests run from the sheet to the request to the target. A custom request of three spaces
    // trims to nothing and cannot start, and neither can a target made only of white space.
    if (!m_sheet || m_sheet->sealed())
        return false;
    if (task == AssistantTask::custom && customRequest.trimmed().isEmpty())
        return false;
    return !currentTarget().text.trimmed().isEmpty();
}

void AssistantSession::run(AssistantTask task, const QString& customRequest)
{
    // Without a key the run ends before the previous answer is touched; only m_hasKey falls, so
    // that listeners can react.
    const std::optional<QString> key = ClaudeClient::apiKey();
    if (!key) {
        m_hasKey = false;
        emit changed();
        return;
    }
    if (!canRun(task, customRequest))
        return;
    // One snapshot serves the prompt, m_source and m_jobTarget, so the range and the text keep
    // belonging together even if the selection moves while the answer streams.
    const AssistantPlace::Target target = currentTarget();

    // The old job has to go before the state is cleared, or one of its pieces could be appended to
    // the new output.
    dropJob();
    m_output.clear();
    m_error.reset();
    m_applied = false;
    m_complete = false;
    m_lastTask = task;
    m_source = Source{target.range, target.text};
    m_running = true;
    m_suggestions.clear();
    m_proofreadDone = false;
    postHighlights({});

    ClaudeRequest request;
    request.model = chosenAssistantModel();
    request.system = AssistantPrompts::system();
    request.prompt =
        AssistantPrompts::userPrompt(AssistantPrompts::instruction(task, customRequest), target.text);
    request.apiKey = *key;
    request.effort = AssistantPrompts::effort(task);
    // Only proofreading is parsed by jobFinished(), so only it asks for a structured answer; the
    // other tasks return text.
    if (task == AssistantTask::proofread)
        request.schema = Suggestion::schema();
    request.maxTokens = AssistantPrompts::maxTokens;

    m_jobTarget = target;
    m_jobSheetID = m_sheetID;
    // The three flags belong to one job and are lowered before its stream opens, because endJob()
    // derives m_complete from all of them.
    m_jobStopped = false;
    m_jobTruncated = false;
    m_jobFailed = false;
    // The handlers are connected after this call, so a stream must not emit before openStream
    // returns: nothing would receive it.
    m_stream = m_services.openStream(request, this);
    connect(m_stream, &ClaudeStream::piece, this, &AssistantSession::jobPiece);
    connect(m_stream, &ClaudeStream::finished, this, &AssistantSession::jobFinished);
    connect(m_stream, &ClaudeStream::failed, this, &AssistantSession::jobFailed);
    emit changed();
}

void AssistantSession::stop()
{
    if (!m_stream || !m_running)
        return;
    // Raised before cancel(), so that whichever handler ends the job already sees it. m_running is
    // left to endJob().
    m_jobStopped = true;
    m_stream->cancel();
}

void AssistantSession::leave()
{
    // Posted here because reset() without an id clears no highlights. The sheet and its id stay
    // set, so the session can run again on the same sheet.
    postHighlights({});
    reset(std::nullopt);
}

void AssistantSession::dropJob()
{
    // Deleting the stream disconnects it: an overtaken job never reaches the state again.
    delete m_stream.data();
    m_stream = nullptr;
}

void AssistantSession::jobPiece(const QString& piece)
{
    // The note is recognised only when it equals a whole piece, so it has to arrive on its own. It
    // still joins the output for the reader, while the flag keeps the answer from counting as
    // complete.
    if (piece == ClaudeClient::truncationNote())
        m_jobTruncated = true;
    m_output += piece;
    emit outputGrew();
}

void AssistantSession::jobFinished()
{
    if (m_lastTask == AssistantTask::proofread) {
        // Read against the text that was sent, not the sheet's present content, which may have
        // changed during the stream.
        const std::optional<QList<Suggestion>> parsed =
            Suggestion::read(m_output, m_jobTarget.text, m_jobTarget.range.location);
        if (parsed) {
            m_suggestions = *parsed;
            // Separates a finished check that found nothing (true with an empty list) from an
            // answer that could not be read (false with an error).
            m_proofreadDone = true;
            if (m_jobSheetID == m_sheetID)
                postHighlights(rangesOf(m_suggestions));
        } else {
            // An answer cut short, stopped or wrapped in prose says nothing about the text.
            m_error = m_jobStopped ? tr("Korektura byla zastavena dřív, než dorazila celá odpověď.")
                                   : tr("Odpověď asistenta nemá očekávaný tvar, návrhy z ní nelze přečíst. "
                                        "Zkuste korekturu spustit znovu.");
        }
        // The raw structured answer is dropped whether or not it could be read, which also leaves
        // insertAfter() nothing to insert.
        m_output.clear();
    }
    endJob();
}

void AssistantSession::jobFailed(const ClaudeError& error)
{
    m_jobFailed = true;
    m_error = error.message;
    // For the other tasks the part that arrived before the failure is kept: it can still be
    // inserted, but m_complete stays false, so it cannot replace the source.
    if (m_lastTask == AssistantTask::proofread || error.isRefusal)
        m_output.clear();
    endJob();
}

void AssistantSession::endJob()
{
    // Trimmed only at the end, since white space at the edge of a single piece may separate two
    // words of the answer.
    m_output = m_output.trimmed();
    m_running = false;
    m_complete = !m_jobStopped && !m_jobTruncated && !m_jobFailed;
    // This runs inside one of the stream's own signals, so the stream must outlive the call;
    // dropJob() may delete it at once. With the pointer cleared, a later stop() does nothing.
    if (m_stream)
        m_stream->deleteLater();
    m_stream = nullptr;
    emit changed();
}

bool AssistantSession::offersReplace() const
{
    return !m_running && m_complete && !m_output.isEmpty() && m_lastTask &&
           (rewrites(*m_lastTask) || *m_lastTask == AssistantTask::custom);
}

bool AssistantSession::sourceIsWholeSheet() const
{
    // Measured against the present length, so the result can change while the user types: a source
    // of 120 units no longer covers a sheet that has grown to 121.
    return m_source && m_source->range.length == content().size();
}

void AssistantSession::replaceSource()
{
    // m_applied lets one answer replace its source only once; run() lowers it again.
    if (!m_source || !offersReplace() || m_applied)
        return;
    // The source is looked up again because the sheet may have been edited since the run. A
    // missing or ambiguous place is refused, as a guess could overwrite other text.
    const AssistantPlace::Found place = AssistantPlace::locate(content(), m_source->text, m_source->range);
    if (!place.range) {
        m_error = tr("Původní text se mezitím změnil – výsledek vložte ručně.");
    } else if (place.ambiguous) {
        m_error = tr("Původní text je teď v listu víckrát a nelze poznat kde – výsledek vložte ručně.");
    } else if (replaceInEditor(*place.range, m_output, false)) {
        m_applied = true;
        m_error.reset();
    } else {
        m_error =
            tr("Editor text nenahradil (list není otevřený nebo jde jen číst) – výsledek vložte ručně.");
    }
    emit changed();
}

void AssistantSession::insertAfter()
{
    if (!m_source || m_output.isEmpty())
        return;
    const QString text = content();
    const AssistantPlace::Found place = AssistantPlace::locate(text, m_source->text, m_source->range);
    // Unlike a replacement, an insertion overwrites nothing, so an uncertain place falls back to
    // the end of the sheet. A source found at {10,5} puts the answer at 15.
    const int location = place.range && !place.ambiguous ? place.range->end() : int(text.size());
    if (!replaceInEditor({location, 0}, QStringLiteral("\n\n") + m_output, false)) {
        m_error = tr("Editor text nevložil (list není otevřený nebo jde jen číst) – výsledek vložte ručně.");
        emit changed();
    }
}

bool AssistantSession::replaceInEditor(TextRange range, const QString& text, bool asAssistant)
{
    if (!m_sheet)
        return false;
    const QString before = content();
    // An end equal to the size is allowed; insertAfter() needs it to append with an empty range at
    // the end.
    if (range.end() > before.size())
        return false;
    // The bus reports no result, so the expected content is worked out before the post and
    // compared after it. An editor that ignored or altered the edit therefore counts as a refusal.
    const QString expected = replaced(before, range, text);
    EditorBus::postReplaceRange(text, range, m_sheetID,
                                asAssistant ? std::optional<bool>(false) : std::nullopt,
                                asAssistant ? std::optional<QString>(QStringLiteral("ai")) : std::nullopt);
    // m_sheet is tested again because handlers run during the post, and the guarded pointer turns
    // null if the sheet is deleted.
    return m_sheet && m_sheet->content() == expected;
}

// ---- suggestions

std::optional<Suggestion> AssistantSession::locate(const Suggestion& suggestion) const
{
    const AssistantPlace::Found found =
        AssistantPlace::locate(content(), suggestion.original, suggestion.range);
    if (!found.range)
        return std::nullopt;
    // The copy keeps the suggestion's id, by which accept() and reject() find the entry in the
    // list.
    Suggestion located = suggestion;
    located.range = *found.range;
    return located;
}

void AssistantSession::relocateSuggestions()
{
    // A suggestion whose original text can no longer be found is dropped; the others keep their
    // order and get fresh ranges.
    QList<Suggestion> located;
    for (const Suggestion& suggestion : std::as_const(m_suggestions)) {
        if (const std::optional<Suggestion> found = locate(suggestion))
            located.append(*found);
    }
    m_suggestions = located;
    postHighlights(rangesOf(m_suggestions));
    emit changed();
}

void AssistantSession::accept(const Suggestion& suggestion)
{
    const std::optional<Suggestion> found = locate(suggestion);
    // Its original text is gone, so there is nothing to correct and the suggestion is simply
    // removed.
    if (!found) {
        reject(suggestion);
        return;
    }
    const qsizetype index = std::find_if(m_suggestions.cbegin(), m_suggestions.cend(),
                                         [&](const Suggestion& s) { return s.id == suggestion.id; }) -
                            m_suggestions.cbegin();
    // For an unknown id the search ends at cend(), so a list of four gives index 4, and nothing is
    // edited.
    if (index >= m_suggestions.size())
        return;
    // Out of the list before the edit, so that the relocation the edit causes leaves it out.
    m_suggestions.removeAt(index);
    if (!replaceInEditor(found->range, found->replacement, true)) {
        m_suggestions.insert(index, suggestion);
        m_error = tr("Editor návrh nepřijal (list není otevřený nebo jde jen číst).");
    }
    // Needed after both outcomes: an edit shifts the remaining ranges, and a refusal brings back
    // the highlight of the suggestion just reinserted.
    relocateSuggestions();
}

void AssistantSession::reject(const Suggestion& suggestion)
{
    m_suggestions.removeIf([&](const Suggestion& s) { return s.id == suggestion.id; });
    postHighlights(rangesOf(m_suggestions));
    emit changed();
}

void AssistantSession::acceptAll()
{
    QList<Suggestion> located;
    for (const Suggestion& suggestion : std::as_const(m_suggestions)) {
        if (const std::optional<Suggestion> found = locate(suggestion))
            located.append(*found);
    }
    // Latest start first; equal starts keep their list order. With corrections at 40 and 10, the
    // one at 40 may change the length without moving the one at 10.
    std::stable_sort(located.begin(), located.end(), [](const Suggestion& a, const Suggestion& b) {
        return a.range.location > b.range.location;
    });
    // Emptied before the edits, because busNotified() skips relocation for an empty list;
    // otherwise each edit of this pass would trigger one.
    m_suggestions.clear();
    // Applied from the end of the text, so the ranges still to come keep their places. One
    // that shares text with a correction already made in this pass would land on changed
    // text: it stays in the list, to be located again.
    QList<TextRange> appliedRanges;
    QList<Suggestion> kept;
    bool refused = false;
    for (const Suggestion& suggestion : std::as_const(located)) {
        // If {10,5} has been applied, {8,4} clashes: it ends at 12, past the start at 10.
        const bool clashes = std::any_of(appliedRanges.cbegin(), appliedRanges.cend(),
                                         [&](TextRange r) { return overlaps(r, suggestion.range); });
        if (clashes) {
            // The loop runs from the end of the text, so prepending puts the kept suggestions back
            // in text order.
            kept.prepend(suggestion);
            continue;
        }
        if (replaceInEditor(suggestion.range, suggestion.replacement, true)) {
            appliedRanges.append(suggestion.range);
        } else {
            // A refusal does not end the pass; the remaining suggestions are still tried, and one
            // error covers them all.
            refused = true;
            kept.prepend(suggestion);
        }
    }
    if (refused)
        m_error = tr("Editor návrh nepřijal (list není otevřený nebo jde jen číst).");
    m_suggestions = kept;
    if (kept.isEmpty()) {
        postHighlights({});
        emit changed();
    } else {
        // The kept ranges predate the edits, so they are located again, and those whose original
        // text has vanished drop out.
        relocateSuggestions();
    }
}

void AssistantSession::show(const Suggestion& suggestion)
{
    if (const std::optional<Suggestion> found = locate(suggestion))
        EditorBus::postJump(found->range.location, found->range.length, m_sheetID);
}

void AssistantSession::closeSuggestions()
{
    // m_proofreadDone keeps its value, so the check still counts as done after its list is closed.
    m_suggestions.clear();
    postHighlights({});
    emit changed();
}

void AssistantSession::postHighlights(const QList<TextRange>& ranges)
{
    // An empty list is how highlights are cleared. m_highlighting then tells the destructor
    // whether any are left to clear.
    if (!m_sheetID.isNull())
        EditorBus::postSuggestionRanges(ranges, m_sheetID);
    m_highlighting = !m_sheetID.isNull() && !ranges.isEmpty();
}

QList<TextRange> AssistantSession::rangesOf(const QList<Suggestion>& suggestions) const
{
    QList<TextRange> ranges;
    for (const Suggestion& suggestion : suggestions)
        ranges.append(suggestion.range);
    return ranges;
}

// `clearing` names the sheet whose highlights go, since m_sheetID may already belong to the next
// one. Without it nothing is posted.
void AssistantSession::reset(const std::optional<QUuid>& clearing)
{
    if (clearing) {
        EditorBus::postSuggestionRanges({}, *clearing);
        m_highlighting = false;
    }
    dropJob();
    m_suggestions.clear();
    m_proofreadDone = false;
    m_output.clear();
    m_error.reset();
    m_source.reset();
    m_lastTask.reset();
    m_running = false;
    m_complete = false;
    emit changed();
}

void AssistantSession::busNotified(const QString& name, const QVariantMap& userInfo)
{
    if (name == EditorBus::assistantKeyChanged) {
        refreshKey();
    } else if (name == EditorBus::textEdited) {
        const std::optional<QUuid> id = EditorBus::sheetID(userInfo);
        // Edits of other sheets are ignored. The session's own replacements arrive here too, while
        // replaceInEditor() is still running, so callers must have the list in order before they
        // post.
        if (id && *id == m_sheetID && !m_sheetID.isNull() && !m_suggestions.isEmpty())
            relocateSuggestions();
    }
}

QString AssistantSession::suggestionsWord(qint64 count, const QString& language)
{
    // The lists hold the Czech, Slovak and English forms; Czech and Slovak need three each and
    // differ only in the last.
    return TextTools::plural(count, language, {"návrh", "návrhy", "návrhů"}, {"návrh", "návrhy", "návrhov"},
                             {"suggestion", "suggestions"});
}
