// The windows' typeface, sized in pixels so that the fixed layouts keep their proportions.
#pragma once

#include <QFont>

namespace kettora {

inline QFont TahomaPx(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace kettora
