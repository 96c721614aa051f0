#include "support/SourceFiles.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The folders of src/ in include order, lowest first, as src/README.md draws them. A file may
// include from its own layer and the layers below it, never from one above: what a lower layer
// needs of a higher one comes in through a signal, a function or an interface that the
// composition root (app/) connects at start-up. A folder's widgets/ sub-folder sits in its
// folder's layer unless it is named on its own (the dialogs of a lower folder that act on the
// application's state are features); code outside widgets/ never includes from a widgets/
// folder. main.cpp belongs to app/. A new folder must be placed here before it is used.
const QList<QStringList> layers = {
    {"text"},             // Markdown text toolkit, QtCore only
    {"platform"},         // the Linux layers
    {"webengine"},        // the web views, a module the program loads with the first one
    {"lock"},             // the locked-file format and keys
    {"library"},          // the library store, its model and the lock state it owns
    {"export", "import"}, // documents written out and read in
    {"editor"},           // the Markdown editor, its highlighter and themes
    {"shell"},            // what features share: AppState, the command table, small widgets
    {"navigation", "workspace", "assistant", "inspector", "commands", "style", "goals", "research",
     "publishing", "system", "review", "locking", "export/widgets", "import/widgets"}, // features
    {"extras"}, // the libraries a few features need, a module loaded with the first of them
    {"app"},    // the composition root: nothing includes it
};

struct Place {
    QString folder; // as named in `layers`
    bool widgets = false;
};

// The folder of a path below src/ ("navigation/widgets/LibraryView.h"), as `layers` names it.
Place placeOf(const QString& path, const QHash<QString, int>& rank)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() == 1)
        return {QStringLiteral("app"), true}; // main.cpp
    const bool widgets = parts.size() > 2 && parts[1] == QLatin1String("widgets");
    const QString sub = parts[0] + QStringLiteral("/widgets");
    if (widgets && rank.contains(sub))
        return {sub, true};
    return {parts[0], widgets};
}

TEST(LayerIncludes, NoIncludeClimbsTheDeclaredOrderOfFolders)
{
    QHash<QString, int> rank;
    for (int layer = 0; layer < layers.size(); ++layer) {
        for (const QString& folder : layers[layer])
            rank.insert(folder, layer);
    }
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"/]+/[^"]*)")re"),
                                            QRegularExpression::MultilineOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    const QList<SourceFile> files = sourceFiles();
    for (const auto& [path, text] : files) {
        const Place from = placeOf(path, rank);
        ASSERT_TRUE(rank.contains(from.folder))
            << "src/" << from.folder.toStdString() << " has no place in the declared order of folders";
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const Place to = placeOf(found.captured(1), rank);
            const int line = text.left(found.capturedStart()).count(QLatin1Char('\n')) + 1;
            const std::string where = "src/" + path.toStdString() + ":" + std::to_string(line) +
                                      " includes \"" + found.captured(1).toStdString() + "\"";
            ASSERT_TRUE(rank.contains(to.folder)) << where << " from a folder that has no place in the order";
            EXPECT_LE(rank[to.folder], rank[from.folder])
                << where << ", which climbs from " << from.folder.toStdString() << " (layer "
                << rank[from.folder] + 1 << ") to " << to.folder.toStdString() << " (layer "
                << rank[to.folder] + 1 << ")";
            EXPECT_TRUE(from.widgets || !to.widgets)
                << where << ": code outside widgets/ never includes a widget";
        }
    }
    EXPECT_GT(files.size(), 500) << "the sources were not found";
}

} // namespace
