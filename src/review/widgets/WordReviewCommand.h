#pragma once

#include <QString>
#include <functional>
#include <optional>

class AppState;
class CommandHandlers;
class QWidget;

// The menu command "Načíst změny z Wordu…": the reviewed `.docx` for the sheet in the main
// window is chosen, read and summarised in the review dialog. A file that cannot be read ends
// in the library's error message; no dialog opens.
namespace WordReviewCommand {

struct Services {
    // The chosen file; none when cancelled. Tests replace it.
    std::function<std::optional<QString>(QWidget* parent)> openPanel;
};
Services& services();

// Does nothing without a current sheet, or for one in the trash or sealed.
void importWordChanges(AppState& state, QWidget* parent);

// Gives the menu command its handler.
void add(CommandHandlers& handlers);

} // namespace WordReviewCommand
