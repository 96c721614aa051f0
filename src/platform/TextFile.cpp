#include "platform/TextFile.h"

#include "platform/FaultPoint.h"
#include "platform/SystemError.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace TextFile {

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    // Stateless: an incomplete sequence at the end is an error, not state kept for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeUtf8(file.readAll());
}

std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes,
                                       const std::function<void(int fd)>& prepare,
                                       const std::function<bool()>& stillWanted)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SystemError::ofFile(file);
    // QSaveFile::commit() in Qt 6.4 ignores a failed final flush: a text that fits the write
    // buffer would replace the old file with an empty one on a full disk. Flush and check first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = SystemError::ofFile(file);
        file.cancelWriting();
        return reason;
    }
    if (prepare)
        prepare(file.handle());
    // The temporary file is complete and about to replace the old one.
    FaultPoint::reach();
    if (stillWanted && !stillWanted()) {
        file.cancelWriting();
        return QString();
    }
    if (!file.commit())
        return SystemError::ofFile(file);
    FaultPoint::reach();
    return std::nullopt;
}

} // namespace TextFile
