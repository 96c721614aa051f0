#include "library/SheetFile.h"

#include "platform/TextFile.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace SheetFile {

std::optional<QString> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

std::optional<QString> write(const QString& path, const QString& text)
{
    return TextFile::writeAtomically(path, text.toUtf8());
}

std::optional<QString> createFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    return std::nullopt;
}

} // namespace SheetFile
