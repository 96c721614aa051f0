#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The parts of a ZIP-based document (an Office Open XML package, an EPUB), kept in memory in
// the order they were added, and packed into ZIP bytes by libzip without a temporary folder or
// a child process. Packing checks that every XML part is well-formed first, so a broken part
// fails the export with a message instead of giving a reader a file it cannot open.
class DocxPackage {
public:
    bool has(const QString& name) const;
    QByteArray part(const QString& name) const;
    // Replaces the part of that name, or adds it at the end.
    void setPart(const QString& name, const QByteArray& bytes);
    QStringList names() const;
    // The part goes into the archive uncompressed (an EPUB's "mimetype").
    void setStored(const QString& name);

    // The ZIP bytes, or none with `error` set. `level` is the deflate level of the other parts.
    std::optional<QByteArray> pack(QString* error = nullptr, int level = 1) const;
    // The parts of ZIP bytes; none when they are no readable archive.
    static std::optional<DocxPackage> unpack(const QByteArray& zip);

    // Whether every markup part (".xml", ".rels", ".xhtml", ".opf") is well-formed; the first
    // fault in `error`.
    bool checkXml(QString* error = nullptr) const;

private:
    QList<std::pair<QString, QByteArray>> m_parts;
    QStringList m_stored;
};
