#pragma once

// What the fuzz targets share: a ZIP archive made in memory around fuzzed parts (so the
// fuzzer works on the XML a reader parses, not on checksums it cannot get right), the split of
// one input into several parts, and the property checks that end the run with a report.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <zip.h>

#include "../tests/text/LiveScriptCheck.h"
#include "text/MarkdownHtml.h"

namespace FuzzSupport {

// Larger inputs only slow the search down.
constexpr size_t maxInput = 256 * 1024;

[[noreturn]] inline void fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "%s%s%s\n", what, detail.isEmpty() ? "" : ": ", qPrintable(detail.left(2000)));
    std::abort();
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input cut at each 0xFF byte (which UTF-8 text never holds) into at most `count` parts; the
// missing ones are empty.
inline QList<QByteArray> parts(const QByteArray& input, int count)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    while (out.size() < count - 1) {
        const qsizetype cut = input.indexOf('\xff', from);
        if (cut < 0)
            break;
        out << input.mid(from, cut - from);
        from = cut + 1;
    }
    out << input.mid(from);
    while (out.size() < count)
        out << QByteArray();
    return out;
}

// A ZIP archive of the entries, the first one stored and the others deflated, as document
// packages are.
inline QByteArray zipOf(const QList<std::pair<const char*, QByteArray>>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
        fail("zip_source_buffer_create");
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive)
        fail("zip_open_from_source");
    bool first = true;
    for (const auto& [name, content] : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            fail("zip_file_add");
        zip_set_file_compression(archive, zip_uint64_t(index), first ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
        first = false;
    }
    if (zip_close(archive) != 0)
        fail("zip_close");
    QByteArray out;
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        out.resize(qsizetype(size));
        zip_source_read(target, out.data(), zip_uint64_t(size));
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

// The input itself when it starts as a ZIP archive does; otherwise an archive of the `fixed`
// entries followed by the input's parts (cut at 0xFF bytes) under the names of `parts`.
inline QByteArray packageOr(const QByteArray& input, const QList<std::pair<const char*, QByteArray>>& fixed,
                            const QList<const char*>& names)
{
    if (input.startsWith("PK"))
        return input;
    QList<std::pair<const char*, QByteArray>> entries = fixed;
    const QList<QByteArray> cut = parts(input, int(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        entries.append({names[i], cut[i]});
    return zipOf(entries);
}

// Markdown from outside input, rendered as every export renders it, must carry no live script.
inline void renderedSafely(const QString& markdown)
{
    for (const auto style : {TextTools::FootnoteStyle::linked, TextTools::FootnoteStyle::markers}) {
        const QString live =
            LiveScriptCheck::firstLiveScript(TextTools::html(markdown, style, QStringLiteral("c1-")));
        if (!live.isEmpty())
            fail("live script in the rendered import", live);
    }
}

} // namespace FuzzSupport
