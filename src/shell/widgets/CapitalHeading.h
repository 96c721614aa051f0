#pragma once

class QLabel;

// Upper-case headings in a small face ("NÁLEZY", "ŠTÍTKY"): the accents of Czech and Slovak
// capitals rise above the font's ascent in many faces, and a label exactly as high as its font
// clips them. Call after the label's font is set.
namespace CapitalHeading {

// Gives the label the room its capitals' accents take above the ascent.
void keepAccents(QLabel* label);

} // namespace CapitalHeading
