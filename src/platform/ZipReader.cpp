/*
 * Opens a ZIP archive from a byte array through libzip and indexes its entries once, in the
 * constructor. Each lookup cleans the asked name with the same normalised() that built the index,
 * so different spellings of one path meet at one key. A failed open leaves the index empty and
 * m_zip null, and then lookups find nothing.
 */
#include "platform/ZipReader.h"

#include <QDir>
#include <limits>
#include <zip.h>

ZipReader::ZipReader(const QByteArray& bytes, qint64 maxEntryBytes)
    : m_bytes(bytes), m_maxEntryBytes(maxEntryBytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it belongs to m_bytes, which must stay unchanged
    // while the archive is open.
    zip_source_t* source =
        zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return;
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    // A successful open passes the source to the archive; after a failed one it is still ours to
    // free.
    if (!m_zip) {
        zip_source_free(source);
        return;
    }
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString key = name ? normalised(QString::fromUtf8(name)) : QString();
        // Of entries that clean to the same name, such as "a/b" and "a/./b", the first one wins.
        // Later ones are left out of the names as well, so the list and the index hold the same
        // keys.
        if (key.isEmpty() || m_index.contains(key))
            continue;
        m_index.insert(key, zip_uint64_t(i));
        m_names.append(key);
    }
}

ZipReader::~ZipReader()
{
    // Closes without writing anything. It runs before the members are destroyed, so the buffer
    // outlives the archive that reads from it.
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipReader::contains(const QString& name) const
{
    const QString key = normalised(name);
    return !key.isEmpty() && m_index.contains(key);
}

std::optional<qint64> ZipReader::size(const QString& name) const
{
    const QString key = normalised(name);
    if (!m_zip || key.isEmpty() || !m_index.contains(key))
        return std::nullopt;
    zip_stat_t stat;
    if (zip_stat_index(m_zip, m_index.value(key), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    // The stated size is unsigned 64-bit; the clamp keeps a huge one from turning negative.
    return qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
}

std::optional<QByteArray> ZipReader::read(const QString& name) const
{
    const QString key = normalised(name);
    if (!m_zip || key.isEmpty() || !m_index.contains(key))
        return std::nullopt;
    const zip_uint64_t index = m_index.value(key);
    zip_stat_t stat;
    // The cap is checked against the stated size before any memory is set aside for the entry.
    if (zip_stat_index(m_zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > zip_uint64_t(m_maxEntryBytes))
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(m_zip, index, 0);
    if (!file)
        return std::nullopt;
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    // Fewer bytes than stated, or -1 for an error, gives none rather than a partly filled buffer.
    // An empty entry reads as an empty array, not as none.
    const bool ok = zip_fread(file, bytes.data(), stat.size) == zip_int64_t(stat.size);
    zip_fclose(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

// Empty for a name that leaves the archive's root.
QString ZipReader::normalised(const QString& name)
{
    if (name.startsWith(u'/') || name.contains(QChar(0)))
        return {};
    // Cleaning resolves the inner steps first: "a/../b" becomes "b" and is kept, "a/../../b"
    // becomes "../b" and is refused. A folder entry "img/" is stored as "img".
    const QString clean = QDir::cleanPath(name);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")) || clean == QLatin1String("."))
        return {};
    return clean;
}
