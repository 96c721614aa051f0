/*
 * Offers the exports of a single sheet as a menu built once, in the constructor. setSheet() only
 * swaps the sheet; the entries look it up when triggered and pass it to ExportRunner, so the menu
 * is never rebuilt.
 */
#include "export/widgets/ExportMenu.h"

#include "export/Exporter.h"
#include "export/widgets/ExportRunner.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/widgets/SymbolIcon.h"

ExportMenu::ExportMenu(LibraryStore& library, QWidget* parent)
    : QMenu(tr("Exportovat"), parent), m_library(library)
{
    setIcon(SymbolIcon::icon(QStringLiteral("square.and.arrow.up"), QStringLiteral("document-export")));
    setToolTip(tr("Exportovat list"));
    build();
}

void ExportMenu::setSheet(LibrarySheet* sheet)
{
    m_sheet = sheet;
}

// Goes through the parent because a QMenu is a popup window of its own, and QWidget::window()
// would return the menu itself. Null without a parent.
QWidget* ExportMenu::window() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void ExportMenu::build()
{
    // Every entry acts on the sheet shown when it is chosen.
    auto add = [this](const QString& title, auto work) {
        // The work is captured by value, since the helper is gone once build() returns. Without a
        // sheet an entry does nothing.
        connect(addAction(title), &QAction::triggered, this, [this, work] {
            if (m_sheet)
                work(m_sheet.data());
        });
    };
    for (const Exporter::Kind kind : Exporter::kinds())
        add(Exporter::label(kind) + QStringLiteral("…"),
            [this, kind](LibrarySheet* sheet) { ExportRunner::save(window(), m_library, *sheet, kind); });
    add(tr("Normostrana (PDF)…"),
        [this](LibrarySheet* sheet) { ExportRunner::saveNormostrana(window(), m_library, *sheet); });
    addSeparator();
    add(tr("Tisk…"), [this](LibrarySheet* sheet) { ExportRunner::print(window(), m_library, *sheet); });
    add(tr("Kopírovat formátovaný text"), [](LibrarySheet* sheet) { ExportRunner::copyFormatted(*sheet); });
    add(tr("Markdown pro web (Hugo, Jekyll, Astro)…"), [this](LibrarySheet* sheet) {
        // The export reads the sheet as stored, under its final name.
        m_library.writeWithFinalName(sheet);
        ExportRunner::exportForWeb(window(), m_library, {sheet});
    });
    add(tr("Word pro redakci (změny a komentáře)…"), [this](LibrarySheet* sheet) {
        // Written first, so the revision baseline is fetched only after the sheet has been stored.
        m_library.writeWithFinalName(sheet);
        ExportRunner::saveForEditor(window(), m_library, *sheet, m_library.revisionBaseline(sheet));
    });
}
