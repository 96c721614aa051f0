#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Links to the outside world written in a sheet: a Markdown link "[text](target)" or a bare
// web address. The highlighter gives them no link of their own (only wiki links get one), so
// a click asks here what stands at the clicked character. A sheet may come from anyone: only
// web and mail addresses are ever handed to the desktop; a local file, a script or any other
// scheme is never opened from the text.
namespace EditorWebLinks {

// The target of the Markdown link or bare address that covers `position` in `text`; none
// when none does. Only the paragraph of the position is read.
std::optional<QUrl> linkAt(const QString& text, int position);

// Whether a link target may be opened by the desktop: http, https and mailto only.
bool mayOpen(const QUrl& url);

} // namespace EditorWebLinks
