/*
 * Converts sheets to drag data and back through plain text. A drop passes through strings() and
 * then ids(), which yields ids only: finding the sheets is up to the caller.
 */
#include "navigation/SheetDrag.h"

#include "library/LibrarySheet.h"

#include <QMimeData>

namespace SheetDrag {

QString payload(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QMimeData* mimeData(const QList<LibrarySheet*>& sheets)
{
    QStringList lines;
    for (const LibrarySheet* sheet : sheets)
        lines << payload(sheet->id());
    // Has no parent, so the caller owns it until a QDrag or the clipboard takes it over.
    auto* data = new QMimeData;
    data->setText(lines.join(QLatin1Char('\n')));
    return data;
}

QStringList strings(const QMimeData* data)
{
    if (!data || !data->hasText())
        return {};
    QStringList result;
    for (const QString& line : data->text().split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            result << trimmed;
    }
    return result;
}

QList<QUuid> ids(const QStringList& strings)
{
    QList<QUuid> result;
    for (const QString& text : strings) {
        // Text that does not parse gives a null UUID, which is dropped.
        const QUuid id = QUuid::fromString(text);
        if (!id.isNull())
            result << id;
    }
    return result;
}

} // namespace SheetDrag
