#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// poppler-utils and qpdf read the PDFs the exporter writes, as any reader of them would.
namespace PdfOracles {

inline QString run(const QString& program, const QStringList& arguments, int* status = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (status)
        *status = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool available()
{
    return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
           !QStandardPaths::findExecutable("pdffonts").isEmpty() &&
           !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

inline QString info(const QString& path, const QStringList& extra = {})
{
    return run("pdfinfo", extra + QStringList{path});
}

inline int pages(const QString& path)
{
    static const QRegularExpression count(QStringLiteral("Pages:\\s+(\\d+)"));
    return count.match(info(path)).captured(1).toInt();
}

// The font rows of pdffonts, header lines dropped.
inline QStringList fontRows(const QString& path)
{
    QStringList rows = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts);
    return rows.mid(2);
}

// The "emb" column: the columns after the name are type words, encoding, emb, sub, uni, object.
inline bool embedded(const QString& row)
{
    const QStringList columns = row.split(' ', Qt::SkipEmptyParts);
    return columns.size() >= 6 && columns[columns.size() - 5] == QLatin1String("yes");
}

inline QString text(const QString& path, const QStringList& extra = {})
{
    return run("pdftotext", extra + QStringList{path, "-"});
}

} // namespace PdfOracles
