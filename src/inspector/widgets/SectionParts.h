#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <functional>

class LibrarySheet;
class QLabel;
class QLayout;
class QObject;
class QPushButton;
class QWidget;

// The small pieces every inspector section is made of, so that the sections look alike.
namespace SectionParts {

// A section heading: capitals, small, semibold, in the secondary colour.
QLabel* heading(const QString& text, QWidget* parent);
// A hint or a note: small or body-sized text in the secondary colour, wrapped.
QLabel* caption(const QString& text, QWidget* parent);
// The captions' smaller face, from the face given.
QFont captionFont(QFont font);
QLabel* hint(const QString& text, QWidget* parent);
// A button drawn as its label only, as list rows and small symbol buttons are.
QPushButton* plainButton(const QString& text, QWidget* parent);
// Runs `refresh` once after the signals delivered now, however many ask: a burst of edits
// elsewhere in the library rebuilds a section once. `pending` is the owner's flag.
void refreshLater(QObject* owner, bool& pending, std::function<void()> refresh);
// Points a section at another sheet: the old sheet's connections to `owner` are cut. False
// when it is the sheet already shown, so that the section need not rebuild.
bool switchSheet(QObject* owner, QPointer<LibrarySheet>& current, LibrarySheet* sheet);
// Empties the layout, its widgets hidden and deleted once control returns to the event loop;
// sections rebuild their rows this way.
void clear(QLayout* layout);

} // namespace SectionParts
