#pragma once

// Measures, on the painted button, the blank between its glyph and its caption. The glyph is
// swapped for a solid red square of the same size first, so that its edge is exact.

#include <QImage>
#include <QPixmap>
#include <QPushButton>

// The columns from the glyph's right edge to the caption's first ink; -1 when either is
// missing from the picture.
inline int GlyphCaptionGap(QPushButton* button) {
    QPixmap solid(button->iconSize());
    solid.fill(Qt::red);
    button->setIcon(QIcon(solid));
    const QImage image = button->grab().toImage();
    const auto isGlyph = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
    const auto isInk = [](QRgb c) { return qGray(c) < 110; };
    const auto columnHas = [&](int x, auto test) {
        for (int y = 3; y < image.height() - 3; ++y)
            if (test(image.pixel(x, y))) return true;
        return false;
    };
    int glyphEnd = -1;
    for (int x = 0; x < image.width(); ++x)
        if (columnHas(x, isGlyph)) glyphEnd = x + 1;
    if (glyphEnd < 0) return -1;
    for (int x = glyphEnd; x < image.width(); ++x)
        if (columnHas(x, isInk)) return x - glyphEnd;
    return -1;
}
