/*
 * Keeps a package as an ordered list of named parts and turns it into zip bytes and back with
 * libzip, wholly in memory. pack first has checkXml parse the markup parts, then adds the parts in
 * list order, closes the archive and reads the result out of its memory source. unpack fills the
 * same list from an archive. Both give none on failure; pack also gives a translated reason when
 * the caller passes a place for it.
 */
#include "export/DocxPackage.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <algorithm>
#include <zip.h>

namespace {

QString failure(const QString& detail)
{
    return QCoreApplication::translate("Exporter", "Export se nepodařil (%1).").arg(detail);
}

// Reads the whole archive that libzip wrote into its in-memory source.
std::optional<QByteArray> sourceBytes(zip_source_t* source)
{
    if (zip_source_open(source) < 0)
        return std::nullopt;
    QByteArray bytes;
    // Seeking to the end tells the size, and a second seek goes back to read it all. A short read
    // clears the bytes, and an empty result counts as failure below.
    if (zip_source_seek(source, 0, SEEK_END) == 0) {
        const zip_int64_t size = zip_source_tell(source);
        if (size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0) {
            bytes.resize(size);
            if (zip_source_read(source, bytes.data(), zip_uint64_t(size)) != size)
                bytes.clear();
        }
    }
    zip_source_close(source);
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

bool DocxPackage::has(const QString& name) const
{
    return std::any_of(m_parts.cbegin(), m_parts.cend(), [&](const auto& p) { return p.first == name; });
}

QByteArray DocxPackage::part(const QString& name) const
{
    for (const auto& p : m_parts) {
        if (p.first == name)
            return p.second;
    }
    // A missing part and an empty part look the same here; has() tells them apart.
    return {};
}

void DocxPackage::setPart(const QString& name, const QByteArray& bytes)
{
    // A known name is replaced where it stands, so the part keeps its place in the archive and no
    // name is added twice.
    for (auto& p : m_parts) {
        if (p.first == name) {
            p.second = bytes;
            return;
        }
    }
    m_parts.append({name, bytes});
}

QStringList DocxPackage::names() const
{
    QStringList names;
    for (const auto& p : m_parts)
        names << p.first;
    return names;
}

bool DocxPackage::checkXml(QString* error) const
{
    for (const auto& p : m_parts) {
        static const QStringList markup = {QStringLiteral(".xml"), QStringLiteral(".rels"),
                                           QStringLiteral(".xhtml"), QStringLiteral(".opf")};
        // Parts with other endings, such as pictures, are not parsed.
        if (std::none_of(markup.cbegin(), markup.cend(),
                         [&](const QString& end) { return p.first.endsWith(end); }))
            continue;
        QXmlStreamReader reader(p.second);
        // atEnd also turns true after an error, so malformed markup ends the loop and is caught by
        // hasError. An empty markup part counts as an error too, since it has no root element.
        while (!reader.atEnd())
            reader.readNext();
        if (reader.hasError()) {
            if (error)
                *error = failure(p.first + QStringLiteral(": ") + reader.errorString());
            return false;
        }
    }
    return true;
}

void DocxPackage::setStored(const QString& name)
{
    // Only the name is noted, so this may be called before or after setPart; pack looks the name
    // up.
    if (!m_stored.contains(name))
        m_stored << name;
}

std::optional<QByteArray> DocxPackage::pack(QString* error, int level) const
{
    if (!checkXml(error))
        return std::nullopt;
    auto fail = [error](const QString& detail) -> std::optional<QByteArray> {
        if (error)
            *error = failure(detail);
        return std::nullopt;
    };
    zip_error_t zipError;
    zip_error_init(&zipError);
    // With no data given, this is an empty memory buffer that libzip fills when the archive is
    // closed.
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!source)
        return fail(QString::fromUtf8(zip_error_strerror(&zipError)));
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        // A failed open does not take over the source, so it has to be freed here.
        zip_source_free(source);
        return fail(QString::fromUtf8(zip_error_strerror(&zipError)));
    }
    // The archive lets go of the source when it closes; the bytes are read from it after that.
    zip_source_keep(source);
    for (const auto& p : m_parts) {
        // The part's bytes stay alive in this package until the archive is closed below.
        zip_source_t* data =
            zip_source_buffer(archive, p.second.constData(), zip_uint64_t(p.second.size()), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive, p.first.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        const bool stored = m_stored.contains(p.first);
        // Markup compresses well even at the fastest level, which takes a fraction of the time.
        if (index < 0 ||
            zip_set_file_compression(archive, zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     stored ? 0 : zip_uint32_t(level)) < 0) {
            // The message belongs to the archive and must be copied before zip_discard frees it.
            // The part's source is freed only if zip_file_add did not accept it; once accepted it
            // belongs to the archive.
            const QString detail = QString::fromUtf8(zip_strerror(archive));
            if (data && index < 0)
                zip_source_free(data);
            zip_discard(archive);
            zip_source_free(source);
            return fail(detail);
        }
    }
    // The parts are compressed and written only now. After a failed close the archive is still
    // open, so it has to be discarded as well.
    if (zip_close(archive) < 0) {
        const QString detail = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(source);
        return fail(detail);
    }
    std::optional<QByteArray> bytes = sourceBytes(source);
    zip_source_free(source);
    if (!bytes)
        return fail(QStringLiteral("zip"));
    return bytes;
}

std::optional<DocxPackage> DocxPackage::unpack(const QByteArray& zip)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. It reads the caller's bytes in place, so zip has
    // to stay unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &zipError);
    if (!source)
        return std::nullopt;
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (!archive) {
        zip_source_free(source);
        return std::nullopt;
    }
    // Parts keep the archive's order, but which of them were stored uncompressed is not carried
    // over: packing again compresses them unless setStored is called.
    DocxPackage package;
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        zip_stat_t stat;
        zip_file_t* file = nullptr;
        // No part of a document comes near this; a larger one is an archive built to exhaust memory.
        constexpr zip_uint64_t maxPart = 512 * 1024 * 1024;
        // The size must be known and within the limit before a buffer of that size is allocated.
        // The part is opened last in the chain, so a failed check leaves no open file behind.
        ok = zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
             stat.size <= maxPart && (file = zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!ok)
            break;
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        // A part shorter than its declared size ends the loop, and the whole package is refused
        // instead of being returned with a damaged part.
        ok = zip_fread(file, bytes.data(), stat.size) == zip_int64_t(stat.size);
        zip_fclose(file);
        package.m_parts.append({QString::fromUtf8(stat.name), bytes});
    }
    zip_close(archive);
    if (!ok)
        return std::nullopt;
    return package;
}
