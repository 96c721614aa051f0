#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// Links between sheets by title: "[[target]]" or "[[target|shown text]]" on one line.
namespace WikiLinks {

// The URL scheme of links in the editor; the URL's path is the target title.
inline const QString scheme = QStringLiteral("vellora-list");

// The one shared pattern: group 1 is the target, group 2 the shown text (absent when none).
const QRegularExpression& regex();

// The text with every link replaced by the text it shows.
QString plain(const QString& text);
// The trimmed target of every link, in text order, repeats kept.
QStringList targets(const QString& text);
// The title carried by an editor link, or none for any other URL.
std::optional<QString> title(const QUrl& url);
// The editor link to a title.
QUrl url(const QString& title);

// The form in which link targets and sheet titles are compared: no-break spaces to spaces,
// trimmed, lower-cased without locale, canonically composed.
QString titleKey(const QString& title);

} // namespace WikiLinks
