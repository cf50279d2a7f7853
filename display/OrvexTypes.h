// Types shared by the segment display control, its composition and its glyph geometry: the
// enumerations of the control's properties, its colour type and colour constants, and the
// point lists. Everything here is in namespace orvex.
#pragma once

#include <orvex/OrvexDisplayExport.h>

#include <QList>
#include <QObject>
#include <QPoint>
#include <cstdint>

namespace orvex {
// The enumerations are known to the meta-object by name, so that property writes, Qt
// Designer and forms built with uic can name their enumerators.
Q_NAMESPACE_EXPORT(ORVEX_DISPLAY_EXPORT)

enum TIndicatorKind : std::uint8_t { ik7segment, ik5x7matrix, ik9segment };
Q_ENUM_NS(TIndicatorKind)
enum TBevelKind : std::uint8_t { bkUP, bkDown, bkNone };
Q_ENUM_NS(TBevelKind)
enum TIndicatorStyle : std::uint8_t { isThin, isNormal, isThick };
Q_ENUM_NS(TIndicatorStyle)
enum TMouseAction : std::uint8_t { maNone, maColor, maWidth, maBoth };
Q_ENUM_NS(TMouseAction)
enum TTransparentMode : std::uint8_t { tmNone, tmBackOnly, tmAll };
Q_ENUM_NS(TTransparentMode)
enum TColorScheme : std::uint8_t {
    csSilver,
    csInvSilver,
    csWhite,
    csBlack,
    csPlasma,
    csInvPlasma,
    csOrvex
};
Q_ENUM_NS(TColorScheme)
enum TMaterialShadowMode : std::uint8_t { msmDark, msmLight, msmNone };
Q_ENUM_NS(TMaterialShadowMode)
enum TMaterialMode : std::uint8_t { mmStretch, mmTile };
Q_ENUM_NS(TMaterialMode)

// A colour as $00BBGGRR (red in the low byte), or a system colour with the top bit set,
// resolved from the application palette where the control paints with it.
using TColor = std::uint32_t;
inline constexpr TColor kSystemColorBit = 0x80000000u;
inline constexpr TColor clSystemColor = 0xFF000000u;
inline constexpr TColor clWindowText = clSystemColor | 8u;
inline constexpr TColor clBtnFace = clSystemColor | 15u;
inline constexpr TColor clBlue = 0x00FF0000u;

using Tpoints = QList<QPoint>;
using Tintegers = QList<int>;

} // namespace orvex
