#pragma once

class QWidget;

// A dialog of a fixed width whose texts wrap (a three-line error, a longer explanation in
// another language) grows taller as they need, instead of squeezing its fields: Qt sizes a
// window by its layout's minimum, which ignores how high wrapped text gets at the width given.
namespace DialogHeight {

// From now on, each time the dialog's layout changes.
void followContent(QWidget* dialog);

} // namespace DialogHeight
