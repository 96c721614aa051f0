/*
 * Keeps an edited text in memory and writes it to its file through one delayed call, which
 * edited() starts and flush() fires early.
 */
#include "research/ResearchTextDocument.h"

#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "research/ResearchItem.h"

ResearchTextDocument::ResearchTextDocument(const QString& path, QObject* parent)
    : QObject(parent), m_path(path), m_save(std::make_unique<DelayedCall>([this] { save(); }))
{
    const std::optional<QString> text = ResearchItem::readText(path);
    // A file that readText refuses, an oversized one included, shows as empty text; the flag then
    // keeps edited() from scheduling a save over it.
    m_readOnly = !text;
    m_text = text.value_or(QString());
}

ResearchTextDocument::~ResearchTextDocument()
{
    // Done here, while m_path and m_text still exist for the save to use.
    flush();
}

bool ResearchTextDocument::hasPendingSave() const
{
    return m_save->isPending();
}

void ResearchTextDocument::edited(const QString& text)
{
    if (m_readOnly)
        return;
    m_text = text;
    m_save->start(saveDelayMs);
}

void ResearchTextDocument::flush()
{
    m_save->fireNow();
}

void ResearchTextDocument::save()
{
    if (const std::optional<QString> failure = TextFile::writeAtomically(m_path, m_text.toUtf8()))
        emit saveFailed(*failure);
}
