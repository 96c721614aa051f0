/*
 * Turns requests from outside into changes of the library store and answers each with a success
 * flag, a sentence to show and, where a sheet is known, its title. A new sheet is refused for a
 * bad group before the store is touched; an append looks its sheet up by title and falls back to
 * creating one. Both clear the store's error message before the change, so an error read
 * afterwards belongs to this request.
 */
#include "system/AppIntents.h"

#include "library/LibraryFolders.h"
#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace AppIntents {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("AppIntents", text);
}

bool blank(const QString& text)
{
    return TextTools::trimmedSpaces(text).isEmpty();
}

// Trimmed of line-break characters only, at both ends.
QString withoutOuterLineBreaks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start) == u'\n' || text.at(start) == u'\r'))
        ++start;
    while (end > start && (text.at(end - 1) == u'\n' || text.at(end - 1) == u'\r'))
        --end;
    return text.mid(start, end - start);
}

// The title is read back from the sheet the store made, not from the request. A null sheet becomes
// a failure with the store's own message, or a general sentence when it left none.
Result made(LibraryStore& store, LibrarySheet* sheet, const QString& confirmation)
{
    if (!sheet)
        return {false, store.errorMessage().value_or(tr("List se nepodařilo vytvořit.")), {}};
    return {true, confirmation.arg(sheet->title()), sheet->title()};
}

} // namespace

std::optional<QString> groupRefusal(const QString& group)
{
    if (blank(group))
        return std::nullopt;
    const QString refusal = tr("Skupina „%1“ neleží v knihovně.").arg(group);
    if (group.startsWith(u'/') || group.startsWith(u'~'))
        return refusal;
    // "Work/2024" passes; "Work//a" and "Work/" give an empty part and "a/../b" a part that starts
    // with a dot, so these three are refused.
    for (const QString& part : group.split(u'/')) {
        if (part.isEmpty() || part.startsWith(u'.') || part.contains(u'\\'))
            return refusal;
    }
    return std::nullopt;
}

Result newSheet(LibraryStore& store, const QString& text, const QString& group)
{
    if (const std::optional<QString> refusal = groupRefusal(group))
        return {false, *refusal, {}};
    const QString target = blank(group) ? LibraryFolders::inbox : group;
    store.setErrorMessage(std::nullopt);
    LibrarySheet* sheet = store.newSheet(target, text.trimmed() + u'\n', false);
    return made(store, sheet, tr("List „%1“ je uložený."));
}

Result appendText(LibraryStore& store, const QString& sheetTitle, const QString& text)
{
    const QString addition = text.trimmed();
    const QString wanted = TextTools::searchFolded(sheetTitle);
    LibrarySheet* target = nullptr;
    for (LibrarySheet* sheet : store.sheets()) {
        // Trashed sheets are skipped, so a title found only in the trash leads to a new sheet.
        if (!sheet->trashed() && TextTools::searchFolded(sheet->title()) == wanted) {
            target = sheet;
            break;
        }
    }
    store.setErrorMessage(std::nullopt);
    if (!target) {
        const QString content = QStringLiteral("# ") + sheetTitle + QStringLiteral("\n\n") + addition + u'\n';
        return made(store, store.newSheet(LibraryFolders::inbox, content, false),
                    tr("Vytvořen nový list „%1“."));
    }
    // A sealed sheet has no text in memory and ignores edits: the addition would vanish.
    if (target->sealed())
        return {false, tr("List „%1“ je zamčený. Nejdřív odemkněte zamčené listy.").arg(target->title()),
                target->title()};
    const QString before = target->content();
    // An old text "A" with three line breaks after it and the addition "B" become "A", one blank
    // line, "B" and a final line break. Spaces at the ends of the old text stay.
    target->setContent(withoutOuterLineBreaks(before) + QStringLiteral("\n\n") + addition + u'\n');
    store.contentChanged(target);
    store.write(target);
    // The answer says whether the text is on disk.
    store.saveCycle().waitForWrites();
    if (target->content() != store.saveCycle().savedContent(target)) {
        // The text stays in memory for the next save; the caller must not hear "done".
        return {false, store.errorMessage().value_or(tr("List se nepodařilo uložit.")), target->title()};
    }
    // A rename still waiting is carried out now, after the save is confirmed, so the title
    // returned below is read after it.
    if (store.saveCycle().isRenamePending(target)) {
        store.saveCycle().cancelRename(target);
        store.renameToTitle(target);
    }
    return {true, tr("Připsáno do listu „%1“.").arg(target->title()), target->title()};
}

} // namespace AppIntents
