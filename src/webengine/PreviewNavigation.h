#pragma once

#include <QUrl>

// Where a navigation inside the preview may go. The preview is read-only: its own page and
// jumps within it stay, web and mail links clicked by the user go to the desktop's browser or
// mail program, and everything else (other schemes, relative links, script) goes nowhere.
namespace PreviewNavigation {

enum class Decision { allow, openExternally, refuse };

// `page` is the address of the page being shown (or about to be loaded).
Decision decide(const QUrl& target, bool linkClicked, const QUrl& page);

} // namespace PreviewNavigation
