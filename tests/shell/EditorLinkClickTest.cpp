#include "ShellFixture.h"

#include "editor/EditorLibraryLinks.h"
#include "text/WikiLinks.h"

namespace {

class EditorLinkClickTest : public ShellFixture {};

TEST_F(EditorLinkClickTest, ClickedMissingLinkCreatesTheSheetWhichCountsAtOnce)
{
    LibrarySheet* source = addSheet(QStringLiteral("Román/Zdroj.md"));
    state->setSelectedSheetID(source->id());
    EditorLibraryLinks links(library());
    const auto open = [this](const QString& title, LibrarySheet* from) { state->openLink(title, from); };

    EXPECT_FALSE(links.linkExists(QStringLiteral("Nová postava")));
    EXPECT_TRUE(links.linkClicked(WikiLinks::url(QStringLiteral("Nová postava")), source, open));
    ASSERT_NE(state->currentSheet(), source);
    EXPECT_EQ(state->currentSheet()->relPath(), QStringLiteral("Román/Nová postava.md"));
    // No two-second wait: the keys were collected anew after the click.
    EXPECT_TRUE(links.linkExists(QStringLiteral("Nová postava")));

    // Other links, and links without a shown sheet, are left to the view.
    const int sheets = library().sheets().size();
    EXPECT_FALSE(links.linkClicked(QUrl(QStringLiteral("https://example.org")), source, open));
    EXPECT_FALSE(links.linkClicked(WikiLinks::url(QStringLiteral("Jiná")), nullptr, open));
    EXPECT_EQ(library().sheets().size(), sheets);
}

} // namespace
