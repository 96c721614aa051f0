#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <zip.h>

// Small Word packages for the review tests, written with libzip directly so that a part may be
// broken on purpose (the document packer refuses XML that is not well-formed).
namespace ReviewFiles {

inline const char* const wordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A main document whose body is `body`.
inline QByteArray document(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<w:document xmlns:w=\"%1\"><w:body>%2</w:body></w:document>")
        .arg(QLatin1String(wordNs), body)
        .toUtf8();
}

// A comments part holding `comments` (each a whole "w:comment" element).
inline QByteArray comments(const QString& inner)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<w:comments xmlns:w=\"%1\">%2</w:comments>")
        .arg(QLatin1String(wordNs), inner)
        .toUtf8();
}

// ZIP bytes of the named parts, deflated.
inline QByteArray zipOf(const QList<std::pair<QString, QByteArray>>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    if (!archive)
        return {};
    zip_source_keep(target);
    QList<QByteArray> kept; // libzip reads the data when the archive closes
    for (const auto& [name, bytes] : parts) {
        kept.append(bytes);
        zip_source_t* data =
            zip_source_buffer(archive, kept.last().constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    EXPECT_EQ(zip_close(archive), 0);
    QByteArray out;
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        out.resize(qsizetype(stat.size));
        zip_source_read(target, out.data(), stat.size);
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

inline void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace ReviewFiles
