/*
 * Holds the steps shared by readers that walk one XML part of a package: fetching the part within
 * a size limit, running the walk and numbering tables. The reader and output pointers are valid
 * only while walk() runs, so the helpers that use them must be called from its root function.
 */
#include "import/PartStream.h"

#include "platform/ZipReader.h"

#include <QCoreApplication>

std::optional<QByteArray> PartStream::read(const ZipReader& zip, const QString& name, const QString& format,
                                           QString* tooLarge)
{
    // The size is checked before unpacking, so an oversized part is never unpacked here.
    if (const std::optional<qint64> size = zip.size(name); size && *size > maxPartBytes) {
        if (tooLarge)
            *tooLarge = QCoreApplication::translate("PartStream", "Text dokumentu %1 je příliš velký: jeho "
                                                                  "část „%2“ má po rozbalení %3 MB, načíst "
                                                                  "lze nejvýš %4 MB.")
                            .arg(format, name)
                            .arg(*size / (1024 * 1024))
                            .arg(maxPartBytes / (1024 * 1024));
        return std::nullopt;
    }
    return zip.read(name);
}

std::optional<AttributedText> PartStream::walk(const QByteArray& part, const std::function<void()>& root,
                                               QString* error)
{
    BoundedXmlReader reader(part);
    AttributedText text;
    m_reader = &reader;
    m_out = &text;
    if (reader.readNextStartElement())
        root();
    // Both point at locals of this function and must not outlive it.
    m_reader = nullptr;
    m_out = nullptr;
    // An error discards the text gathered up to it.
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString();
        return std::nullopt;
    }
    return text;
}

bool PartStream::at(QStringView name) const
{
    return m_reader->name() == name;
}

bool PartStream::beginTable()
{
    // A cell already entered means this table lies inside another.
    if (!m_cell) {
        m_table = m_tables++;
        return true;
    }
    m_out->omit(AttributedText::Omission::nestedTable);
    return false;
}

void PartStream::endTable(bool outermost)
{
    if (outermost)
        m_cell.reset();
}
