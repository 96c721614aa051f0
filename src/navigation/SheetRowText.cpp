/*
 * Turns a sheet's state into the texts, symbols, colours and figures of its row, reading the sheet
 * afresh on each call and keeping nothing. metaTexts() assembles its line from lastEditor() and
 * wordsText(), while markers() and lockSymbol() choose the same lock symbols for two row styles.
 */
#include "navigation/SheetRowText.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace SheetRowText {

namespace {

// The fixed context lets these free functions find their translations without a QObject class.
QString tr(const char* text)
{
    return QCoreApplication::translate("SheetRowText", text);
}

// Components run from 0 to 1; the casts match the float parameters of QColor in Qt 6.
QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue));
}

} // namespace

QColor statusColor(std::optional<SheetStatus> status)
{
    if (!status)
        return Qt::transparent;
    switch (*status) {
    case SheetStatus::idea:
        return rgb(0.62, 0.45, 0.85);
    case SheetStatus::draft:
        return rgb(0.93, 0.62, 0.20);
    case SheetStatus::revision:
        return rgb(0.25, 0.55, 0.90);
    case SheetStatus::editing:
        return rgb(0.15, 0.65, 0.68);
    case SheetStatus::done:
        return rgb(0.30, 0.70, 0.40);
    }
    // Reached only by a value that matches no case above. Without a default case, compilers can
    // warn when a new status lacks a colour.
    return Qt::transparent;
}

QString preview(const LibrarySheet& sheet)
{
    if (sheet.sealed())
        return tr("Zamčený list");
    const QString text = TextTools::preview(sheet.content());
    return text.isEmpty() ? tr("Prázdný list") : text;
}

QList<Marker> markers(const LibrarySheet& sheet)
{
    QList<Marker> result;
    if (const std::optional<EntityKind> kind = sheet.entityKind()) {
        result << Marker{*kind == EntityKind::character ? QStringLiteral("person")
                                                        : QStringLiteral("mappin.and.ellipse"),
                         label(*kind)};
    }
    if (sheet.hasNotes())
        result << Marker{QStringLiteral("paperclip"), tr("List má poznámky nebo přílohy")};
    // Only encrypted sheets get a lock; sealed() merely picks its symbol and tool tip.
    if (sheet.encrypted()) {
        result << (sheet.sealed() ? Marker{QStringLiteral("lock.fill"), tr("Zamčený list")}
                                  : Marker{QStringLiteral("lock.open"), tr("Zamčený list – teď odemčený")});
    }
    if (sheet.favorite())
        result << Marker{QStringLiteral("star.fill"), QString(), true};
    return result;
}

QString lockSymbol(const LibrarySheet& sheet)
{
    if (!sheet.encrypted())
        return QString();
    return sheet.sealed() ? QStringLiteral("lock.fill") : QStringLiteral("lock.open");
}

QStringList metaTexts(const LibrarySheet& sheet)
{
    QStringList texts;
    if (sheet.status())
        texts << label(*sheet.status());
    // The date and the word count are added in any case, so the line has two to four texts.
    texts << TextTools::relativeDate(sheet.updatedAt());
    if (const std::optional<QString> editor = lastEditor(sheet))
        texts << *editor;
    texts << wordsText(sheet);
    return texts;
}

QString wordsText(const LibrarySheet& sheet)
{
    return TextTools::num(sheet.textStats().words) + tr(" sl.");
}

QStringList shownTags(const LibrarySheet& sheet)
{
    // mid() copes with a shorter list, so one tag or none needs no test.
    return sheet.tags().mid(0, 2);
}

std::optional<QString> lastEditor(const LibrarySheet& sheet)
{
    const std::optional<QString> editor = sheet.editedBy();
    if (!editor || *editor == LibraryStore::myName())
        return std::nullopt;
    // Read last, so the setting matters only once a name other than the user's own remains.
    if (!Settings::instance().boolValue(QStringLiteral("sharedLibrary")))
        return std::nullopt;
    return editor;
}

std::optional<Goal> goal(const LibrarySheet& sheet)
{
    const std::optional<GoalKind> kind = sheet.goalKind();
    if (!kind)
        return std::nullopt;
    Goal result;
    result.current = *kind == GoalKind::chars ? sheet.textStats().chars : sheet.textStats().words;
    // The floor of 1 avoids a division by zero. The progress is not capped: 750 of 1000 gives
    // 0.75, and 1500 of 1000 gives 1.5.
    result.progress = double(result.current) / double(std::max<qint64>(sheet.goalTarget(), 1));
    result.toolTip =
        tr("Cíl: ") + TextTools::num(result.current) + tr(" z ") + TextTools::num(sheet.goalTarget());
    return result;
}

} // namespace SheetRowText
