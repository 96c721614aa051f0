#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

// The print settings of a print-ready book PDF, stored per group as compact JSON with every key
// required.
struct PrintSpec {
    QString trim = QStringLiteral("a5");
    double bleedMM = 3;
    double innerMM = 20;
    double outerMM = 15;
    bool rectoChapters = true;

    struct Trim {
        QString id;
        QString name;
        double w = 0;
        double h = 0;
    };
    // The trim sizes in millimetres, in the order the dialog lists them.
    static const QList<Trim>& trims();
    // The trim size in points; A5 for a key not in the table.
    QSizeF trimSize() const;

    QByteArray toJson() const;
    static std::optional<PrintSpec> fromJson(const QByteArray& json);

    bool operator==(const PrintSpec&) const = default;
};
