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
// cell: plain where that fits them, else in exponent form (1e10, 1.2e-4). In the other bases, its
// whole part (toward zero) as an integer's. Nothing when no form fits, or when it is not a
// finite number, or, outside base 10, its whole part is not an int.
std::optional<QString> NumberText(double number, const NumberCells& where);

// The number a text reads as, with a '.' as the decimal point and blanks around it allowed
// (" 3.50", "-1e3"); nothing for any other text ("12:30", "ff", "").
std::optional<double> TextNumber(const QString& text);

// A number rounded to the nearest int, halves away from zero, held to the int range; 0 for
// one that is not a number.
int RoundedToInt(double number);

// The base of a display mode, in QLCDNumber's order of them: Hex, Dec, Oct, Bin; 10 for any
// other.
int ModeBase(int mode);

// The number side of a display, kept by each front end: what display() last showed, which
// value() gives while the text it wrote is shown.
class ShownNumber {
  public:
    // The text display() writes for a number (display(int) when integral), or nothing when
    // it overflows; the number is kept with its text. An overflowing number is kept with
    // the text shown now, which stays, as QLCDNumber keeps it; one that is not finite is
    // not kept.
    std::optional<QString> Show(double number, bool integral, const NumberCells& where,
                                const QString& shown);
    // The display shows text now: a number kept with another text is forgotten.
    void Shown(const QString& text);
    // A text was displayed as a text: no number is kept, whatever text it was shown with.
    void Forget() { FNumber.reset(); }
    // The number shown with this text, else the number the text reads as, else 0.
    double Value(const QString& text) const;
    // What a new mode shows again while text is shown: the number shown with it and whether
    // it was an int, or the number the text reads as; nothing for a text that is no number.
    struct Number {
        double value;
        bool integral;
    };
    std::optional<Number> Again(const QString& text) const;

  private:
    std::optional<Number> FNumber;
    QString FText; // the text written for it
};

} // namespace orvex
#pragma GCC visibility pop
