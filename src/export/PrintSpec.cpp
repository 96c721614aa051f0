/*
 * Holds the table of trim sizes, converts the chosen one to points and carries the settings to and
 * from JSON. toJson and fromJson must agree on the five key names, because reading rejects an
 * object that lacks one of them.
 */
#include "export/PrintSpec.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr double kPointsPerMM = 72 / 25.4;

} // namespace

const QList<PrintSpec::Trim>& PrintSpec::trims()
{
    // Inch formats keep their exact millimetres, while the names show rounded ones: 8 in is stored
    // as 203.2 and shown as 203. Thus 6 × 9 in comes out as 432 × 648 points.
    static const QList<Trim> table = {
        {QStringLiteral("a5"), QStringLiteral("A5 (148 × 210 mm)"), 148, 210},
        {QStringLiteral("b5"), QStringLiteral("B5 (176 × 250 mm)"), 176, 250},
        {QStringLiteral("5x8"), QStringLiteral("5 × 8 in (127 × 203 mm)"), 127, 203.2},
        {QStringLiteral("55x85"), QStringLiteral("5,5 × 8,5 in (140 × 216 mm)"), 139.7, 215.9},
        {QStringLiteral("6x9"), QStringLiteral("6 × 9 in (152 × 229 mm)"), 152.4, 228.6},
    };
    return table;
}

QSizeF PrintSpec::trimSize() const
{
    for (const Trim& row : trims())
        if (row.id == trim)
            return {row.w * kPointsPerMM, row.h * kPointsPerMM};
    return {148 * kPointsPerMM, 210 * kPointsPerMM};
}

QByteArray PrintSpec::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("trim"), trim);
    o.insert(QStringLiteral("bleedMM"), bleedMM);
    o.insert(QStringLiteral("innerMM"), innerMM);
    o.insert(QStringLiteral("outerMM"), outerMM);
    o.insert(QStringLiteral("rectoChapters"), rectoChapters);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<PrintSpec> PrintSpec::fromJson(const QByteArray& json)
{
    // Malformed JSON parses to a null document whose object is empty, so it fails the type checks
    // below like a missing key.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    const QJsonValue trim = o.value(QStringLiteral("trim"));
    const QJsonValue bleed = o.value(QStringLiteral("bleedMM"));
    const QJsonValue inner = o.value(QStringLiteral("innerMM"));
    const QJsonValue outer = o.value(QStringLiteral("outerMM"));
    const QJsonValue recto = o.value(QStringLiteral("rectoChapters"));
    // Only types are checked, not ranges or the trim key; an unknown key is kept and trimSize()
    // answers it with A5.
    if (!trim.isString() || !bleed.isDouble() || !inner.isDouble() || !outer.isDouble() || !recto.isBool())
        return std::nullopt;
    PrintSpec spec;
    spec.trim = trim.toString();
    spec.bleedMM = bleed.toDouble();
    spec.innerMM = inner.toDouble();
    spec.outerMM = outer.toDouble();
    spec.rectoChapters = recto.toBool();
    return spec;
}
