#pragma once

#include "export/Colophon.h"
#include "export/Exporter.h"
#include "export/PrintSpec.h"

#include <QList>
#include <QString>

class LibrarySheet;
class LibraryStore;

// What the book export dialog decides: which sheets make the book, which controls apply to a
// format, what the dialog loads and stores per group, and the book it hands to the export.
namespace BookExportLogic {

// The group's sheets in the store's order (subgroups depth first when asked), sealed ones left out.
QList<LibrarySheet*> chapters(const LibraryStore& library, const QString& group, bool subgroups);

// "Obsah – 3 listy, 1 200 slov"
QString contentsHeader(qsizetype sheets, qint64 words);

struct Controls {
    bool pageOptions = true; // page breaks and standard pages
    bool stylePicker = true;
    bool ebookSection = false;
    bool printSection = false;
};
// A stored format that names no kind enables everything and shows neither section.
Controls controls(const QString& formatRaw, bool normostrana);

// The stored value, else the account's full name.
QString author();

// What lives only while the dialog is open.
struct State {
    QString title;
    bool useColophon = false;
    Colophon colophon = Colophon::make();
    EbookMeta ebook;
    bool usePrint = false;
    PrintSpec printSpec;
};
// The group's stored colophon, e-book and print values over the defaults, the title from the
// group's name when empty.
State load(const QString& group, State state = {});
// Stores the group's values as "Exportovat…" does.
void store(const State& state, const QString& group);

// The format to export in: the stored kind, DOCX for anything else.
Exporter::Kind kind(const QString& formatRaw);
Exporter::BookSpec book(const LibraryStore& library, const State& state, const QString& group,
                        const QList<LibrarySheet*>& chapters);

} // namespace BookExportLogic
