/*
 * Carries out one story job (a continuity check, chapter synopses or a character or place card) by
 * sending library text to the model and bringing the answer back into the library. run() builds
 * the request from the task and the sheets, collects the streamed pieces in m_answer and hands the
 * whole to finish(), which parses it into findings, synopsis rows or a card text. Those results
 * wait in members until a user action such as comment(), saveSynopses() or insertCard() writes
 * them into sheets. Continuity findings are also stored per group, so loadSaved() can show them
 * without a new request. Listeners learn of state changes through changed().
 */
#include "assistant/StoryRun.h"

#include "assistant/AssistantModel.h"
#include "assistant/ClaudeStream.h"
#include "assistant/ContinuityStore.h"
#include "editor/EditorBus.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTimer>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("StoryRun", text);
}

// All three jobs share this cap. Findings cut off by it are no longer whole JSON, so parseIssues
// returns none and the run ends in an error.
constexpr int storyMaxTokens = 32000;

// Gives the empty string for a null sheet as well as for one that is not a card, so callers can
// pass cardSheet() unchecked.
QString kindOf(const LibrarySheet* sheet)
{
    return sheet && sheet->entityKind() ? rawValue(*sheet->entityKind()) : QString();
}

} // namespace

// Fills in only openStream. The code tests openSheet and close before calling them, but run()
// calls openStream untested, so Services built by hand must set it.
StoryRun::Services StoryRun::defaultServices()
{
    Services services;
    services.openStream = [](const ClaudeRequest& request, QObject* parent) {
        return ClaudeClient::stream(request, parent);
    };
    return services;
}

StoryRun::StoryRun(StoryTask task, LibraryStore& library, Services services, QObject* parent)
    : QObject(parent), m_task(std::move(task)), m_library(library), m_services(std::move(services))
{
}

StoryRun::~StoryRun()
{
    // Ends the stream while the members its handlers write to still exist. Left to QObject's
    // cleanup of children, it would go only after they were destroyed.
    delete m_stream.data();
}

// Filters both the chapters and the cards given as context. The encrypted() test adds what
// sealed() alone would let through: a locked sheet that is open at the moment.
bool StoryRun::sendable(const LibrarySheet* sheet)
{
    return !sheet->trashed() && !sheet->sealed() && !sheet->encrypted();
}

// Looks the sheet up by id on every call instead of keeping a pointer, so a sheet that has left
// the library gives null. It is also null for the other two jobs.
LibrarySheet* StoryRun::cardSheet() const
{
    if (m_task.kind != StoryTask::Kind::card)
        return nullptr;
    for (LibrarySheet* sheet : m_library.sheets()) {
        if (sheet->id() == m_task.sheetID)
            return sheet;
    }
    return nullptr;
}

// Continuity and synopses read the task's group, while a card draws on the groups of the whole
// library, since its subject may appear anywhere. Character and place cards are left out, as they
// are not chapters.
QList<LibrarySheet*> StoryRun::chapterSheets() const
{
    QList<LibrarySheet*> sheets;
    const auto keep = [](const LibrarySheet* sheet) { return sendable(sheet) && !sheet->entityKind(); };
    if (m_task.kind != StoryTask::Kind::card) {
        for (LibrarySheet* sheet : m_library.orderedSheets(m_task.groupPath, true)) {
            if (keep(sheet))
                sheets << sheet;
        }
        return sheets;
    }
    if (!cardSheet())
        return sheets;
    // Keeps a sheet that turns up under more than one group from entering the context twice.
    QSet<LibrarySheet*> seen;
    for (const QString& group : m_library.groupPaths()) {
        for (LibrarySheet* sheet : m_library.orderedSheets(group, false)) {
            if (!seen.contains(sheet) && keep(sheet))
                sheets << sheet;
            seen.insert(sheet);
        }
    }
    return sheets;
}

QList<StoryCheck::Chapter> StoryRun::chapters() const
{
    QList<StoryCheck::Chapter> chapters;
    for (const LibrarySheet* sheet : chapterSheets())
        chapters.append({sheet->title(), sheet->content()});
    return chapters;
}

// Takes cards from the whole library, not just from the task's group.
QList<StoryCheck::Card> StoryRun::cards() const
{
    QList<StoryCheck::Card> cards;
    for (const LibrarySheet* sheet : m_library.sheets()) {
        if (sendable(sheet) && sheet->entityKind())
            cards.append({sheet->title(), kindOf(sheet), sheet->aliases(), sheet->content()});
    }
    return cards;
}

// A card job sends only the paragraphs that mention its subject. If its sheet is gone, chapters()
// is empty too, so the book context is built from nothing. Synopses get the chapters without the
// cards.
QString StoryRun::context() const
{
    if (const LibrarySheet* sheet = cardSheet())
        return StoryCheck::mentions(sheet->title(), sheet->aliases(), chapters(), StoryCheck::mentionLimit);
    return StoryCheck::bookContext(
        chapters(), m_task.kind == StoryTask::Kind::continuity ? cards() : QList<StoryCheck::Card>());
}

QString StoryRun::title() const
{
    switch (m_task.kind) {
    case StoryTask::Kind::continuity:
        return tr("Kontrola návaznosti");
    case StoryTask::Kind::synopses:
        return tr("Synopse kapitol");
    case StoryTask::Kind::card:
        break;
    }
    const LibrarySheet* sheet = cardSheet();
    return sheet && sheet->entityKind() == EntityKind::place ? tr("Karta místa z textu")
                                                             : tr("Karta postavy z textu");
}

QString StoryRun::subtitle() const
{
    if (const LibrarySheet* sheet = cardSheet())
        return sheet->title();
    // Takes the last part of the path: "Books/Draft" shows as "Draft".
    const QString group = m_task.groupPath.section(QLatin1Char('/'), -1);
    const qsizetype count = m_task.kind == StoryTask::Kind::card ? 0 : chapterSheets().size();
    return group + QStringLiteral(" · ") + QString::number(count) + QLatin1Char(' ') +
           TextTools::sheets(count);
}

qint64 StoryRun::tokenEstimate() const
{
    const QString text = context();
    // Counts graphemes, so a letter with a combining accent counts once although it takes two
    // QChars. With 1000 of them, 1000 / 3.2 = 312.5, cut to 312.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qint64 characters = 0;
    while (finder.toNextBoundary() >= 0)
        ++characters;
    return qint64(double(characters) / 3.2);
}

void StoryRun::saveNow(LibrarySheet* sheet)
{
    m_library.writeWithFinalName(sheet);
}

void StoryRun::run()
{
    const std::optional<QString> key = ClaudeClient::apiKey();
    // Without a key the run ends before any state changes, so earlier results stay and changed()
    // is not emitted.
    if (!key)
        return;
    ClaudeRequest request;
    request.model = chosenAssistantModel();
    request.system = StoryCheck::systemPrompt();
    request.apiKey = *key;
    request.maxTokens = storyMaxTokens;
    switch (m_task.kind) {
    case StoryTask::Kind::continuity:
        request.prompt = StoryCheck::continuityPrompt();
        request.schema = StoryCheck::continuitySchema();
        request.effort = QStringLiteral("high");
        break;
    case StoryTask::Kind::synopses:
        request.prompt = StoryCheck::synopsisPrompt();
        request.schema = StoryCheck::synopsisSchema();
        request.effort = QStringLiteral("low");
        break;
    case StoryTask::Kind::card: {
        const LibrarySheet* sheet = cardSheet();
        request.prompt =
            StoryCheck::cardPrompt(sheet && sheet->entityKind() ? sheet->title() : QString(), kindOf(sheet));
        request.schema = StoryCheck::cardSchema();
        request.effort = QStringLiteral("medium");
        break;
    }
    }
    if (m_task.kind != StoryTask::Kind::card) {
        // The request reads the text as saved under its final name.
        for (LibrarySheet* sheet : chapterSheets())
            saveNow(sheet);
    }
    // Must follow the saving above, which may settle the sheets' final names.
    request.context = context();

    // Removes a stream still running from an earlier run, so that its late pieces cannot mix into
    // the new answer. Earlier findings, rows and card text stay until finish() replaces them.
    delete m_stream.data();
    m_answer.clear();
    m_error.reset();
    m_running = true;
    m_done = false;
    m_started = Clock::now();
    // The handlers are connected only after this returns, so openStream must not emit
    // synchronously; such signals would be lost.
    m_stream = m_services.openStream(request, this);
    connect(m_stream, &ClaudeStream::piece, this, [this](const QString& piece) { m_answer += piece; });
    connect(m_stream, &ClaudeStream::finished, this, [this] {
        const bool cancelled = m_stream && m_stream->isCancelled();
        // The stream is still emitting this signal, so it is deleted later, from the event loop,
        // and not in place.
        m_stream->deleteLater();
        m_stream = nullptr;
        if (cancelled)
            return;
        // Runs before m_running is cleared and changed() goes out, so listeners see the results
        // and the end of the run together.
        finish(m_answer);
        m_running = false;
        emit changed();
    });
    // The partial answer is not parsed. Earlier results stay, and m_done remains false.
    connect(m_stream, &ClaudeStream::failed, this, [this](const ClaudeError& error) {
        m_stream->deleteLater();
        m_stream = nullptr;
        m_error = error.message;
        m_running = false;
        emit changed();
    });
    emit changed();
}

void StoryRun::cancel()
{
    // Disconnected before it ends: a cancelled run changes nothing.
    delete m_stream.data();
    m_stream = nullptr;
    m_running = false;
    emit changed();
}

void StoryRun::finish(const QString& answer)
{
    switch (m_task.kind) {
    case StoryTask::Kind::continuity:
        if (const std::optional<QList<StoryCheck::Issue>> issues = StoryCheck::parseIssues(answer)) {
            m_issues = *issues;
            // Set before saveIssues(), which writes this date along with the findings.
            m_checkedAt = Clock::now();
            saveIssues();
            m_done = true;
        } else {
            // Stored findings are no less true for an answer that could not be read.
            m_error = tr("Odpověď se nepodařilo přečíst. Zkuste to znovu.");
        }
        break;
    case StoryTask::Kind::synopses: {
        const QList<StoryCheck::Synopsis> proposals = StoryCheck::parseSynopses(answer);
        m_synopses.clear();
        // Builds a row for each chapter, even one the model skipped. The first proposal with the
        // same title key wins, and chapters sharing a key get the same proposal.
        for (const LibrarySheet* sheet : chapterSheets()) {
            const QString key = StoryCheck::titleKey(sheet->title());
            QString proposal;
            for (const StoryCheck::Synopsis& synopsis : proposals) {
                if (StoryCheck::titleKey(synopsis.chapter) == key) {
                    proposal = synopsis.synopsis;
                    break;
                }
            }
            // A row is preselected only if it fills a gap: an empty synopsis with a proposal is
            // ticked, while an existing synopsis is replaced only if the user ticks it.
            m_synopses.append({sheet->id(), sheet->title(), sheet->synopsis(), proposal,
                               !proposal.isEmpty() && sheet->synopsis().isEmpty()});
        }
        m_done = true;
        break;
    }
    case StoryTask::Kind::card:
        if (const std::optional<StoryCheck::CardDraft> draft = StoryCheck::parseCard(answer)) {
            m_card = draft->markdown(kindOf(cardSheet()));
            m_done = true;
        } else {
            m_error = tr("Odpověď se nepodařilo přečíst. Zkuste to znovu.");
        }
        break;
    }
}

void StoryRun::saveIssues()
{
    if (m_task.kind != StoryTask::Kind::continuity)
        return;
    // Findings hidden later are saved under the date of their check; the current time serves only
    // when there is none.
    ContinuityStore::save(m_library.root(), m_task.groupPath, {m_checkedAt.value_or(Clock::now()), m_issues});
}

void StoryRun::loadSaved()
{
    if (m_task.kind != StoryTask::Kind::continuity)
        return;
    if (const std::optional<ContinuityStore::Entry> entry =
            ContinuityStore::load(m_library.root(), m_task.groupPath)) {
        m_issues = entry->issues;
        m_checkedAt = entry->date;
        emit changed();
    }
}

// Unlike sendable(), this admits encrypted sheets that are unsealed, since its callers only open
// or edit sheets and send nothing to the model.
QList<LibrarySheet*> StoryRun::liveSheets() const
{
    QList<LibrarySheet*> sheets;
    for (LibrarySheet* sheet : m_library.sheets()) {
        if (!sheet->trashed() && !sheet->sealed())
            sheets << sheet;
    }
    return sheets;
}

QList<LibrarySheet*> StoryRun::titleMatches(const QString& chapter) const
{
    const QString key = StoryCheck::titleKey(chapter);
    QList<LibrarySheet*> matches;
    for (LibrarySheet* sheet : liveSheets()) {
        if (StoryCheck::titleKey(sheet->title()) == key)
            matches << sheet;
    }
    return matches;
}

void StoryRun::open(const QString& chapter, const QString& quote)
{
    const QList<LibrarySheet*> matches = titleMatches(chapter);
    LibrarySheet* target = nullptr;
    TextRange range;
    // Sheets with the named title come first, so a phrase that occurs in several chapters opens in
    // the right one. The rest follow in case the model misnamed the chapter.
    for (LibrarySheet* sheet : matches + liveSheets()) {
        if (const std::optional<TextRange> found = StoryCheck::locate(quote, sheet->content())) {
            target = sheet;
            range = *found;
            break;
        }
    }
    // When the quote is found nowhere, the first sheet with the title still opens, and the jump
    // uses the default range.
    if (!target && !matches.isEmpty())
        target = matches.first();
    if (!target)
        return;
    if (m_services.openSheet)
        m_services.openSheet(target);
    const QUuid id = target->id();
    // The timer is tied to the bus, not to this object, so the jump still happens if the run is
    // destroyed meanwhile. It captures the id and not the sheet pointer, which might no longer be
    // valid by then.
    QTimer::singleShot(jumpDelayMs, &EditorBus::instance(),
                       [id, range] { EditorBus::postJump(range.location, range.length, id); });
}

// The problem "A" with the suggestion "B" becomes "{>>Claude: A – B<<}"; without a suggestion the
// dash is dropped too.
QString StoryRun::commentText(const StoryCheck::Issue& issue)
{
    QString text = issue.problem;
    if (!issue.suggestion.isEmpty())
        text += QStringLiteral(" – ") + issue.suggestion;
    // The model's words must not close the comment early and spill into the chapter.
    text.replace(QStringLiteral("<<}"), QStringLiteral("<< }"));
    return QStringLiteral("{>>Claude: ") + text + QStringLiteral("<<}");
}

// Searches only sheets with the chapter's title, so the comment cannot land in another chapter. If
// the quote is not found, nothing changes and the finding stays in the list.
void StoryRun::comment(const StoryCheck::Issue& issue)
{
    for (LibrarySheet* sheet : titleMatches(issue.chapter)) {
        if (const std::optional<TextRange> found = StoryCheck::locate(issue.quote, sheet->content())) {
            QString text = sheet->content();
            // Inserted after the quote's end, so the quoted passage itself stays unbroken.
            text.insert(found->end(), commentText(issue));
            sheet->setContent(text);
            m_library.contentChanged(sheet);
            hide(issue);
            return;
        }
    }
}

void StoryRun::hide(const StoryCheck::Issue& issue)
{
    m_issues.removeIf([&](const StoryCheck::Issue& i) { return i.id == issue.id; });
    // Saved at once, or the next loadSaved() would bring the hidden finding back.
    saveIssues();
    emit changed();
}

void StoryRun::saveSynopses()
{
    for (const SynopsisRow& row : std::as_const(m_synopses)) {
        if (!row.use)
            continue;
        // Looked up again by id, since the library may have changed after the rows were built; a
        // row whose sheet is gone is passed over.
        for (LibrarySheet* sheet : m_library.sheets()) {
            if (sheet->id() == row.id) {
                m_library.setSynopsis(sheet, row.proposal.trimmed());
                break;
            }
        }
    }
    if (m_services.close)
        m_services.close();
}

void StoryRun::insertCard()
{
    LibrarySheet* sheet = cardSheet();
    // A locked-shut or trashed sheet takes no card: its text is not the one the user sees.
    if (!sheet || sheet->sealed() || sheet->trashed())
        return;
    saveNow(sheet);
    // Leaves one blank line between the old text and the card: "A\n" with the card "B" gives
    // "A\n\nB\n".
    sheet->setContent(sheet->content().trimmed() + QStringLiteral("\n\n") + m_card.trimmed() +
                      QLatin1Char('\n'));
    m_library.contentChanged(sheet);
    if (m_services.close)
        m_services.close();
    if (m_services.openSheet)
        m_services.openSheet(sheet);
}
