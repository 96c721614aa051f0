/*
 * Turns the bytes of a binary property list into nested QVariants. A Reader first checks the
 * 32-byte trailer, which gives the number of objects, the widths of offsets and references and the
 * place of the offset table, and then reads the top object. Objects name each other by index, so
 * object() and reference() call one another to walk down the collections, passing the depth along
 * and counting visits over the whole read. An empty optional from any object refuses the whole
 * list, while a null QVariant is an ordinary value.
 */
#include "import/BinaryPlist.h"

#include <QVariantList>
#include <QVariantMap>
#include <cstring>

namespace BinaryPlist {

namespace {

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    std::optional<QVariant> run()
    {
        constexpr qsizetype trailerSize = 32;
        // The size check keeps the trailer from starting before the end of the eight-byte header.
        if (!m_bytes.startsWith("bplist00") || m_bytes.size() < 8 + trailerSize)
            return std::nullopt;
        const qsizetype trailer = m_bytes.size() - trailerSize;
        m_offsetSize = quint8(m_bytes.at(trailer + 6));
        m_refSize = quint8(m_bytes.at(trailer + 7));
        const std::optional<quint64> count = number(trailer + 8, 8);
        const std::optional<quint64> top = number(trailer + 16, 8);
        const std::optional<quint64> table = number(trailer + 24, 8);
        if (!count || !top || !table || m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 ||
            m_refSize > 8)
            return std::nullopt;
        // With the trailer at 100, the table at 80 and two-byte offsets, at most (100 - 80) / 2 =
        // 10 objects fit. Dividing rather than multiplying keeps a huge count from overflowing,
        // and the limits make the later casts of table and index to qsizetype lossless.
        if (*table >= quint64(trailer) || *count > quint64(trailer - *table) / m_offsetSize || *top >= *count)
            return std::nullopt;
        m_count = *count;
        m_table = qsizetype(*table);
        return object(*top, 0);
    }

private:
    // A big-endian unsigned number of 1 to 8 bytes at the offset.
    std::optional<quint64> number(qsizetype offset, int size) const
    {
        if (offset < 0 || size < 1 || size > 8 || offset + size > m_bytes.size())
            return std::nullopt;
        // The bytes 01 02 give 1 * 256 + 2 = 258.
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | quint8(m_bytes.at(offset + i));
        return value;
    }

    std::optional<QVariant> object(quint64 index, int depth)
    {
        // The same objects may be referred to many times over; a crafted list could multiply
        // them beyond any memory, so the objects read in all are counted too.
        if (index >= m_count || depth > maxDepth || ++m_visits > maxVisits)
            return std::nullopt;
        // Index 3 with two-byte offsets and the table at 80 is looked up at byte 86.
        const std::optional<quint64> offset = number(m_table + qsizetype(index) * m_offsetSize, m_offsetSize);
        if (!offset || *offset >= quint64(m_bytes.size()))
            return std::nullopt;
        qsizetype at = qsizetype(*offset);
        const quint8 marker = quint8(m_bytes.at(at++));
        // The marker 0x53 is kind 5 with low 3, a string of three Latin-1 bytes.
        const int kind = marker >> 4;
        const int low = marker & 0x0F;
        switch (kind) {
        case 0x0:
            if (low == 0x8)
                return QVariant(false);
            if (low == 0x9)
                return QVariant(true);
            return QVariant();
        case 0x1: {
            // The low half is an exponent: 2 means 1 << 2 = 4 bytes. Short numbers are filled up
            // with zeros, so one byte FF is 255, while eight bytes of FF become -1 in the cast.
            const std::optional<quint64> value = number(at, 1 << std::min(low, 3));
            return value ? std::optional<QVariant>(QVariant(qint64(*value))) : std::nullopt;
        }
        case 0x2: {
            const int size = 1 << std::min(low, 3);
            const std::optional<quint64> bits = number(at, size);
            if (!bits)
                return std::nullopt;
            if (size == 4) {
                // number() has already made a native integer of the big-endian bytes, so copying
                // its bits gives the float in the right byte order.
                const quint32 narrow = quint32(*bits);
                float value;
                std::memcpy(&value, &narrow, sizeof value);
                return QVariant(double(value));
            }
            double value;
            const quint64 wide = *bits;
            std::memcpy(&value, &wide, sizeof value);
            return QVariant(value);
        }
        default:
            break;
        }
        const std::optional<quint64> length = lengthAt(low, at);
        if (!length)
            return std::nullopt;
        // Measured after lengthAt has moved the position past the count, so it covers the content
        // alone.
        const quint64 remaining = quint64(m_bytes.size() - at);
        switch (kind) {
        case 0x4:
            if (*length > remaining)
                return std::nullopt;
            return QVariant(m_bytes.mid(at, qsizetype(*length)));
        case 0x5:
            if (*length > remaining)
                return std::nullopt;
            return QVariant(QString::fromLatin1(m_bytes.constData() + at, qsizetype(*length)));
        case 0x6: {
            // Each UTF-16 unit takes two bytes. This check is also what allows the result of
            // number() to be dereferenced below without a test.
            if (*length > remaining / 2)
                return std::nullopt;
            QString text;
            text.reserve(qsizetype(*length));
            for (quint64 i = 0; i < *length; ++i)
                text += QChar(char16_t(*number(at + qsizetype(i) * 2, 2)));
            return QVariant(text);
        }
        case 0xA: {
            if (*length > remaining / m_refSize)
                return std::nullopt;
            QVariantList list;
            for (quint64 i = 0; i < *length; ++i) {
                const std::optional<QVariant> item = reference(at + qsizetype(i) * m_refSize, depth);
                if (!item)
                    return std::nullopt;
                list.append(*item);
            }
            return QVariant(list);
        }
        case 0xD: {
            if (*length > remaining / m_refSize / 2)
                return std::nullopt;
            QVariantMap map;
            // The references to all keys come first, then those to all values: three pairs with
            // one-byte references have keys at 0 to 2 and values at 3 to 5.
            const qsizetype values = at + qsizetype(*length) * m_refSize;
            for (quint64 i = 0; i < *length; ++i) {
                const std::optional<QVariant> key = reference(at + qsizetype(i) * m_refSize, depth);
                const std::optional<QVariant> value = reference(values + qsizetype(i) * m_refSize, depth);
                if (!key || !value)
                    return std::nullopt;
                // A key that comes twice keeps its last value.
                map.insert(key->toString(), *value);
            }
            return QVariant(map);
        }
        default:
            // A kind not handled above becomes a null value, so the rest of the list can still be
            // read.
            return QVariant();
        }
    }

    std::optional<QVariant> reference(qsizetype at, int depth)
    {
        const std::optional<quint64> index = number(at, m_refSize);
        // The growing depth is what ends a collection that contains itself.
        return index ? object(*index, depth + 1) : std::nullopt;
    }

    // The element count of data, strings and collections: the low nibble, or the integer
    // object that follows when it is 0xF.
    std::optional<quint64> lengthAt(int low, qsizetype& at) const
    {
        if (low != 0x0F)
            return quint64(low);
        if (at >= m_bytes.size())
            return std::nullopt;
        const quint8 marker = quint8(m_bytes.at(at));
        if ((marker >> 4) != 0x1)
            return std::nullopt;
        // For the bytes 5F 10 14 the low half is 0xF, the marker 10 announces a one-byte integer,
        // the count is 20, and the position moves on by two.
        const int size = 1 << std::min(marker & 0x0F, 3);
        const std::optional<quint64> value = number(at + 1, size);
        at += 1 + size;
        return value;
    }

    static constexpr qint64 maxVisits = 1'000'000;

    // Only referred to, so the bytes must outlive the Reader; parse() uses it within one
    // expression.
    const QByteArray& m_bytes;
    qint64 m_visits = 0;
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_count = 0;
    qsizetype m_table = 0;
};

} // namespace

std::optional<QVariant> parse(const QByteArray& bytes)
{
    return Reader(bytes).run();
}

} // namespace BinaryPlist
