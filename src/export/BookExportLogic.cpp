/*
 * Connects the book export dialog's values with the stored settings and with the book that gets
 * exported. Values kept per group go from load into a State, and from there through store back
 * under keys that contain the group. The book is put together from two sources: the State gives
 * title, colophon, e-book and print values, while format, page breaks, standard pages and author
 * are read from the settings. Those must therefore be stored before book is called, and store does
 * not write them.
 */
#include "export/BookExportLogic.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/AccountName.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace BookExportLogic {

namespace {

// "Knihy/Román" gives "Román", and a name without a slash comes back whole.
QString lastComponent(const QString& group)
{
    return group.section(QLatin1Char('/'), -1);
}

} // namespace

// Filtering in place keeps the library's order. A group with nothing but sealed sheets gives an
// empty list.
QList<LibrarySheet*> chapters(const LibraryStore& library, const QString& group, bool subgroups)
{
    QList<LibrarySheet*> list = library.orderedSheets(group, subgroups);
    list.removeIf([](const LibrarySheet* sheet) { return sheet->sealed(); });
    return list;
}

QString contentsHeader(qsizetype sheets, qint64 words)
{
    return QCoreApplication::translate("BookExportDialog", "Obsah – %1 %2, %3 %4")
        .arg(sheets)
        .arg(TextTools::sheets(sheets), TextTools::num(words), TextTools::words(words));
}

Controls controls(const QString& formatRaw, bool normostrana)
{
    const std::optional<Exporter::Kind> kind = Exporter::kindFromRawValue(formatRaw);
    Controls c;
    // An unknown format counts as paged here. The comparisons below also work on an empty
    // optional, which equals no kind, so it passes the Markdown test and fails those for EPUB and
    // PDF.
    const bool paged = !kind || Exporter::paged(*kind);
    c.pageOptions = paged;
    c.stylePicker = !(normostrana && paged) && kind != Exporter::Kind::markdown;
    c.ebookSection = kind == Exporter::Kind::epub;
    c.printSection = kind == Exporter::Kind::pdf && !normostrana;
    return c;
}

QString author()
{
    const Settings& settings = Settings::instance();
    // Asks whether a value is stored, not whether it has text, so an author deliberately left
    // blank is not replaced by the account's name.
    if (settings.isStored(QStringLiteral("bookAuthor")))
        return settings.stringValue(QStringLiteral("bookAuthor"));
    return AccountName::fullName();
}

// Lays stored values over the state passed in. The two switches are only ever turned on here, so a
// caller's true stays true even if nothing is stored. A title already filled in is kept.
State load(const QString& group, State state)
{
    if (state.title.isEmpty())
        state.title = lastComponent(group);
    if (const std::optional<Colophon> colophon = Colophon::load(group)) {
        state.colophon = *colophon;
        state.useColophon = true;
    }
    const Settings& settings = Settings::instance();
    const QString ebookKey = QStringLiteral("ebook:") + group;
    if (settings.isStored(ebookKey)) {
        // Stored data that cannot be parsed leaves the state's values as they were.
        if (const std::optional<EbookMeta> ebook =
                EbookMeta::fromJson(settings.value(ebookKey).toByteArray()))
            state.ebook = *ebook;
    }
    const QString printKey = QStringLiteral("print:") + group;
    if (settings.isStored(printKey)) {
        if (const std::optional<PrintSpec> print =
                PrintSpec::fromJson(settings.value(printKey).toByteArray())) {
            state.printSpec = *print;
            state.usePrint = true;
        }
    }
    return state;
}

void store(const State& state, const QString& group)
{
    Colophon::save(state.useColophon ? std::optional<Colophon>(state.colophon) : std::nullopt, group);
    Settings& settings = Settings::instance();
    settings.setValue(QStringLiteral("ebook:") + group, state.ebook.toJson());
    // load takes a readable entry as the sign that print settings are on, so switching them off
    // has to remove the key. The e-book values have no switch and are stored each time.
    if (state.usePrint)
        settings.setValue(QStringLiteral("print:") + group, state.printSpec.toJson());
    else
        settings.remove(QStringLiteral("print:") + group);
}

Exporter::Kind kind(const QString& formatRaw)
{
    return Exporter::kindFromRawValue(formatRaw).value_or(Exporter::Kind::docx);
}

Exporter::BookSpec book(const LibraryStore& library, const State& state, const QString& group,
                        const QList<LibrarySheet*>& chapters)
{
    const Settings& settings = Settings::instance();
    const QString formatRaw = settings.stringValue(QStringLiteral("bookFormat"));
    const Exporter::Kind format = kind(formatRaw);
    Exporter::BookSpec spec;
    // A title of nothing but spaces falls back to the group's name; any other title is used
    // exactly as typed, while the author is trimmed.
    spec.title = TextTools::trimmedSpaces(state.title).isEmpty() ? lastComponent(group) : state.title;
    spec.author = TextTools::trimmedSpaces(author());
    for (const LibrarySheet* sheet : chapters)
        spec.chapters.append({sheet->title(), sheet->content(), Exporter::imageBase(library, *sheet)});
    spec.pageBreaks = settings.boolValue(QStringLiteral("bookPageBreaks"));
    const bool normostrana = settings.boolValue(QStringLiteral("bookNormostrana"));
    // The stored switch may be left over from another format, so it counts only where the format
    // is paged.
    spec.normostrana = normostrana && Exporter::paged(format);
    if (state.useColophon)
        spec.colophon = state.colophon;
    if (format == Exporter::Kind::epub)
        spec.ebook = state.ebook;
    // Print settings and standard pages exclude each other, by the same condition under which
    // controls offers the print section.
    if (format == Exporter::Kind::pdf && state.usePrint && !normostrana)
        spec.print = state.printSpec;
    return spec;
}

} // namespace BookExportLogic
