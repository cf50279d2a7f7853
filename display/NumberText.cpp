#include "NumberText.h"

#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvex {

namespace {

bool Fits(const QString& text, const NumberCells& where) {
    return CellsTaken(text, where.kind, where.smallDecimalPoint) <= where.cells;
}

// The exponent form as a display has room for it: no trailing zeros after the point, no
// '+', no leading zeros in the exponent (1e10, 1.2e-4).
QString CompactExponent(QString text) {
    qsizetype e = text.indexOf(u'e');
    if (e < 0) return text;
    if (text.left(e).contains(u'.')) {
        qsizetype end = e;
        while (text[end - 1] == u'0')
            --end;
        if (text[end - 1] == u'.') --end;
        text.remove(end, e - end);
        e = end;
    }
    qsizetype digits = e + 1;
    if (digits < text.size() && text[digits] == u'+')
        text.remove(digits, 1);
    else if (digits < text.size() && text[digits] == u'-')
        ++digits;
    while (digits + 1 < text.size() && text[digits] == u'0')
        text.remove(digits, 1);
    return text;
}

} // namespace

std::optional<QString> NumberText(int number, const NumberCells& where) {
    // The magnitude as a 64-bit number, so that the least int has one too.
    const qint64 wide = number;
    QString text = QString::number(wide < 0 ? -wide : wide, where.base);
    if (wide < 0) text.prepend(u'-');
    if (!Fits(text, where)) return std::nullopt;
    return text;
}

std::optional<QString> NumberText(double number, const NumberCells& where) {
    if (!std::isfinite(number)) return std::nullopt;
    if (where.base != 10) {
        const double whole = std::trunc(number);
        if (whole < double(std::numeric_limits<int>::min()) ||
            whole > double(std::numeric_limits<int>::max()))
            return std::nullopt;
        return NumberText(int(whole), where);
    }
    // As many significant digits as there are cells, fewer until the text fits: as 'g'
    // writes them (plain, or exponent for the very large and small), else in the exponent
    // form, which holds more digits of a small number (1.2e-4 where 0.00012 is too long).
    for (int digits = std::min(std::max(where.cells, 1), 17); digits >= 1; --digits) {
        for (const char format : {'g', 'e'}) {
            const QString text = CompactExponent(
                QString::number(number, format, format == 'g' ? digits : digits - 1));
            if (Fits(text, where)) return text;
        }
    }
    return std::nullopt;
}

std::optional<double> TextNumber(const QString& text) {
    // In every locale the same: a '.' point and no group separators, as a program writes
    // numbers.
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

int RoundedToInt(double number) {
    if (std::isnan(number)) return 0;
    const double rounded = std::round(number);
    if (rounded <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (rounded >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(rounded);
}

int ModeBase(int mode) {
    constexpr int kBases[] = {16, 10, 8, 2};
    return mode >= 0 && mode < 4 ? kBases[mode] : 10;
}

std::optional<QString> ShownNumber::Show(double number, bool integral, const NumberCells& where,
                                         const QString& shown) {
    std::optional<QString> text =
        integral ? NumberText(int(number), where) : NumberText(number, where);
    if (text || std::isfinite(number)) {
        FNumber = Number{number, integral};
        FText = text ? *text : shown;
    }
    return text;
}

void ShownNumber::Shown(const QString& text) {
    if (FNumber && text != FText) FNumber.reset();
}

double ShownNumber::Value(const QString& text) const {
    if (FNumber && text == FText) return FNumber->value;
    return TextNumber(text).value_or(0);
}

std::optional<ShownNumber::Number> ShownNumber::Again(const QString& text) const {
    if (FNumber && text == FText) return FNumber;
    if (const std::optional<double> number = TextNumber(text)) return Number{*number, false};
    return std::nullopt;
}

} // namespace orvex
