// Numbers as the segment display writes them: the text of an integer or a real number in one
// of four bases, fitted to the display's cells, and the number a text reads as. Shared by the
// widget and the Qt Quick item, so that both show a number alike.
#pragma once

#include "OrvexTypes.h"

#include <QString>
#include <optional>

// Exported from the library for the tests; not an installed header.
#pragma GCC visibility push(default)
namespace orvex {

// Where a number is to be shown: the base (16, 10, 8 or 2), and the cells with the rules
// that tell how many of them a text takes.
struct NumberCells {
    int base = 10;
    int cells = 10;
    TIndicatorKind kind = ik7segment;
    bool smallDecimalPoint = true;
};

// The text of an integer: its digits in the base, hex digits in small letters, a '-' in front
// of a negative one. Nothing when it takes more cells than there are.
std::optional<QString> NumberText(int number, const NumberCells& where);
// The text of a real number. In base 10, with as many significant digits as fit, up to one a
// cell, in the shorter of plain and exponent form (1e10, 1.5e-7). In the other bases, its
// whole part (toward zero) as an integer's. Nothing when no form fits, or when it is not a
// finite number, or, outside base 10, its whole part is not an int.
std::optional<QString> NumberText(double number, const NumberCells& where);

// The number a text reads as, with a '.' as the decimal point and blanks around it allowed
// (" 3.50", "-1e3"); nothing for any other text ("12:30", "ff", "").
std::optional<double> TextNumber(const QString& text);

// A number rounded to the nearest int, halves away from zero, held to the int range; 0 for
// one that is not a number.
int RoundedToInt(double number);

} // namespace orvex
#pragma GCC visibility pop
