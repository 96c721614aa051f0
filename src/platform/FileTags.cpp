/*
 * Converts between a tag list and the single comma-joined attribute value that holds it. Writing
 * checks the tags first, then removes or replaces the whole value and turns the error number into
 * a status with a reason. Reading splits the value and tidies the parts.
 */
#include "platform/FileTags.h"

#include "platform/ExtendedAttribute.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>

namespace FileTags {

QStringList read(const QString& path)
{
    const auto value = ExtendedAttribute::read(path, attribute);
    QStringList tags;
    if (!value)
        return tags;
    const QStringList parts = QString::fromUtf8(*value).split(QLatin1Char(','));
    for (const QString& part : parts) {
        // The value "a, ,b " gives "a" and "b": the middle part is blank once trimmed.
        const QString tag = part.trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

WriteResult write(const QString& path, const QStringList& tags)
{
    // Checked before the file is touched, since a tag "a,b" would read back as two.
    for (const QString& tag : tags) {
        if (tag.contains(QLatin1Char(','))) {
            return {Status::Invalid,
                    QCoreApplication::translate("FileTags", "štítek „%1“ obsahuje čárku").arg(tag)};
        }
    }
    int error = 0;
    if (tags.isEmpty()) {
        error = ExtendedAttribute::remove(path, attribute);
        // Nothing to keep, so a file system without attributes is no failure; a missing file is.
        if (error == ENOTSUP && QFileInfo::exists(path))
            error = 0;
    } else {
        // Tags are joined as given, so outer spaces are stored and vanish only on reading.
        error = ExtendedAttribute::write(path, attribute, tags.join(QLatin1Char(',')).toUtf8());
    }
    if (error == 0)
        return {};
    if (error == ENOTSUP) {
        return {Status::Unsupported,
                QCoreApplication::translate("FileTags", "tento souborový systém štítky neukládá")};
    }
    return {Status::Failed, qt_error_string(error)};
}

QString failureMessage(const WriteResult& result)
{
    return QCoreApplication::translate("FileTags", "Štítky nelze uložit: ") + result.reason;
}

} // namespace FileTags
