/*
 * Checks the table of export kinds, from raw value to kind and back, and the file names suggested
 * from a title.
 */
#include "export/Exporter.h"

#include <gtest/gtest.h>

using Exporter::Kind;

TEST(ExporterKinds, RawValuesExtensionsAndPages)
{
    const struct {
        Kind kind;
        const char* raw;
        const char* extension;
        bool paged;
    } rows[] = {
        {Kind::docx, "docx", "docx", true},        {Kind::pdf, "pdf", "pdf", true},
        {Kind::epub, "epub", "epub", false},       {Kind::html, "html", "html", false},
        {Kind::markdown, "markdown", "md", false}, {Kind::text, "text", "txt", false},
    };
    // Collects the kinds in row order for the comparison with kinds() below, so a kind added or
    // moved there needs the same change in the rows.
    QList<Kind> order;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.raw);
        order << r.kind;
        EXPECT_EQ(Exporter::rawValue(r.kind), r.raw);
        EXPECT_EQ(Exporter::kindFromRawValue(r.raw), r.kind);
        EXPECT_EQ(Exporter::fileExtension(r.kind), r.extension);
        EXPECT_EQ(Exporter::paged(r.kind), r.paged);
        EXPECT_FALSE(Exporter::label(r.kind).isEmpty());
    }
    // Look-up by raw value is exact: "md" is only markdown's extension, and capitals do not match.
    EXPECT_EQ(Exporter::kinds(), order);
    EXPECT_FALSE(Exporter::kindFromRawValue("md"));
    EXPECT_FALSE(Exporter::kindFromRawValue("DOCX"));
    EXPECT_EQ(Exporter::label(Kind::epub), "E-kniha (.epub)");
}

TEST(ExporterKinds, SuggestedFileNamesAreSafe)
{
    // The slash and colon are dropped, not replaced, so "1/2:" becomes "12"; spaces and accented
    // letters stay.
    EXPECT_EQ(Exporter::suggestedFileName("Kapitola 1/2: Začátek", Kind::markdown), "Kapitola 12 Začátek.md");
    EXPECT_EQ(Exporter::suggestedFileName("Poznámky", Kind::text), "Poznámky.txt");
}
