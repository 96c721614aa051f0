#pragma once

#include "import/AttributedText.h"
#include "import/XmlTree.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class ZipReader;

// What the Word and OpenDocument readers share: one part of the package read as a stream by a
// recursive walk, the text the walk appends to, and the table cell its paragraphs stand in. Nothing of the part is held but the text made of it.
class PartStream {
public:
    // A part larger than this, unpacked, is refused.
    static constexpr qint64 maxPartBytes = 64 * 1024 * 1024;

    // The part's bytes. Nothing when it is missing; nothing with a reason that gives its size
    // when it is larger than `maxPartBytes` (`format` names the kind of document in it).
    static std::optional<QByteArray> read(const ZipReader& zip, const QString& name, const QString& format,
                                          QString* tooLarge);

protected:
    // Reads the part into a text: `root` is called at the document element's start and reads
    // it to its end. Nothing, with the reason, when the part is no well-formed XML.
    std::optional<AttributedText> walk(const QByteArray& part, const std::function<void()>& root,
                                       QString* error);

    bool at(QStringView name) const;
    QString attribute(QStringView localName) const { return XmlTree::attribute(*m_reader, localName); }

    // Starts a table. False for a table inside a cell: it has no place in a pipe table, so its
    // text joins the outer cell, and the document is told that it lost it.
    bool beginTable();
    // The paragraphs from here on stand in this cell of the outermost table.
    void enterCell(int row, int column) { m_cell = TableCell{m_table, row, column}; }
    void endTable(bool outermost);

    BoundedXmlReader* m_reader = nullptr;
    AttributedText* m_out = nullptr;
    std::optional<TableCell> m_cell;

private:
    int m_tables = 0;
    int m_table = 0;
};
