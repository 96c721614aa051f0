#include "shell/AppState.h"

#include "platform/Clock.h"

namespace {

const QString inboxGroup = QStringLiteral("Doručené");

} // namespace

void AppState::open(LibrarySheet* sheet)
{
    if (!sheet)
        return;
    if (m_sidebar && !m_sidebar->contains(*sheet, *m_library, Clock::now()))
        setSidebar(SidebarItem::all());
    setSearchText(QString());
    setSelectedSheetID(sheet->id());
}

void AppState::openLink(const QString& title, LibrarySheet* source)
{
    // The source may have just been renamed or may be the very sheet the link names: its file
    // and title must be final before the library is searched.
    if (source)
        m_library->writeWithFinalName(source);
    if (LibrarySheet* target = m_library->sheetTitled(title)) {
        open(target);
        return;
    }
    QString folder = source && !source->trashed() ? SidebarItem::groupOf(source->relPath()) : QString();
    if (folder.isEmpty())
        folder = inboxGroup;
    if (LibrarySheet* created =
            m_library->newSheet(folder, QStringLiteral("# ") + title + QStringLiteral("\n\n")))
        open(created);
}

std::optional<QString> AppState::bookGroup() const
{
    if (m_sidebar && m_sidebar->kind() == SidebarItem::Kind::group)
        return m_sidebar->text();
    if (LibrarySheet* sheet = currentSheet(); sheet && !sheet->trashed()) {
        const QString folder = SidebarItem::groupOf(sheet->relPath());
        if (!folder.isEmpty())
            return folder;
    }
    return std::nullopt;
}
