#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

struct zip;

// The entries of a ZIP archive held in memory (an e-book, a Word or OpenDocument file), looked up
// by their cleaned names. Names that leave the archive's root are never found, and an entry larger
// than the cap is refused, so an archive built to exhaust memory reads as missing entries.
class ZipReader {
public:
    static constexpr qint64 kDefaultMaxEntryBytes = 256 * 1024 * 1024;

    explicit ZipReader(const QByteArray& bytes, qint64 maxEntryBytes = kDefaultMaxEntryBytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False when the bytes are not a ZIP archive.
    bool isOpen() const { return m_zip != nullptr; }
    // The cleaned names of the entries, in the archive's order.
    QStringList names() const { return m_names; }
    bool contains(const QString& name) const;
    // The entry's size unpacked, as the archive states it; none for a name not in it.
    std::optional<qint64> size(const QString& name) const;
    qint64 maxEntryBytes() const { return m_maxEntryBytes; }
    // None for a name outside the archive, a missing entry or one over the cap.
    std::optional<QByteArray> read(const QString& name) const;

private:
    static QString normalised(const QString& name);

    QByteArray m_bytes; // libzip reads from this buffer without copying it
    qint64 m_maxEntryBytes;
    struct zip* m_zip = nullptr;
    QStringList m_names;
    QHash<QString, quint64> m_index;
};
