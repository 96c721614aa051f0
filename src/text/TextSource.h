#pragma once

#include "text/TextRange.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <optional>

// A text read a stretch at a time: an editor's document gives the stretches it is asked for
// without building its whole text, which on a long sheet would cost more than a keystroke.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual int size() const = 0;
    // The text from `from`, `length` units or up to its end (both clamped to the text).
    virtual QString mid(int from, int length) const = 0;
    // All of the text.
    virtual QString all() const { return mid(0, size()); }
    // The whole text, when it is at hand without building it.
    virtual const QString* whole() const { return nullptr; }
    // The line that holds `position`, from its first unit to its line break included, when
    // the source knows it without reading the text unit by unit; a line of a million units
    // would cost a keystroke more than everything else it does.
    virtual std::optional<TextRange> lineAt(int /*position*/) const { return std::nullopt; }
};

// A text held whole.
class StringTextSource final : public TextSource {
public:
    explicit StringTextSource(const QString& text) : m_text(text) {}
    int size() const override { return int(m_text.size()); }
    QString mid(int from, int length) const override { return m_text.mid(from, length); }
    QString all() const override { return m_text; }
    const QString* whole() const override { return &m_text; }
    std::optional<TextRange> lineAt(int position) const override
    {
        const QStringView text(m_text);
        position = std::clamp(position, 0, int(text.size()));
        const qsizetype start = position > 0 ? text.lastIndexOf(u'\n', position - 1) + 1 : 0;
        const qsizetype end = text.indexOf(u'\n', position);
        return TextRange{int(start), int((end < 0 ? text.size() : end + 1) - start)};
    }

private:
    const QString& m_text;
};

// Reads a source unit by unit: what it reads comes in stretches of a fixed size, the last few
// of which it keeps, so that a scan over a paragraph asks the source a few times.
class TextReader {
public:
    explicit TextReader(const TextSource& source)
        : m_source(source), m_whole(source.whole()), m_size(source.size())
    {
    }

    int size() const { return m_size; }
    const TextSource& source() const { return m_source; }

    // The unit at `position`, which lies in the text.
    QChar at(int position) const
    {
        if (m_whole)
            return (*m_whole)[position];
        const int start = position & ~(chunkSize - 1);
        for (const Chunk& chunk : m_chunks) {
            if (chunk.start == start)
                return chunk.text[position - start];
        }
        Chunk& chunk = m_chunks[m_next];
        m_next = (m_next + 1) % int(m_chunks.size());
        chunk.start = start;
        chunk.text = m_source.mid(start, chunkSize);
        return chunk.text[position - start];
    }

    QString mid(int from, int length) const
    {
        if (m_whole)
            return m_whole->mid(from, length);
        return m_source.mid(from, length);
    }

    bool startsWith(QStringView prefix) const
    {
        if (prefix.size() > m_size)
            return false;
        for (qsizetype i = 0; i < prefix.size(); ++i) {
            if (at(int(i)) != prefix[i])
                return false;
        }
        return true;
    }

    // The first `unit` at or after `from`, or -1.
    int indexOf(QChar unit, int from) const
    {
        for (int i = std::max(0, from); i < m_size; ++i) {
            if (at(i) == unit)
                return i;
        }
        return -1;
    }

    // The last `unit` at or before `from`, or -1.
    int lastIndexOf(QChar unit, int from) const
    {
        for (int i = std::min(from, m_size - 1); i >= 0; --i) {
            if (at(i) == unit)
                return i;
        }
        return -1;
    }

private:
    static constexpr int chunkSize = 1024;
    struct Chunk {
        int start = -1;
        QString text;
    };

    const TextSource& m_source;
    const QString* m_whole;
    const int m_size;
    mutable std::array<Chunk, 4> m_chunks;
    mutable int m_next = 0;
};
