// Types shared by the segment display control, its composition and its glyph geometry: the
// enumerations of the control's properties, its colour type and colour constants, and the
// point lists. Everything here is in namespace orvex.
#pragma once

#include <orvex/OrvexDisplayExport.h>

#include <QList>
#include <QObject>
#include <QPoint>
#include <cstdint>

/// The segment display's types: the enumerations of TOrvexLiquidIndicator's properties, its
/// colour type TColor with the colour constants, and the point lists.
namespace orvex {
// The enumerations are known to the meta-object by name, so that property writes, Qt
// Designer and forms built with uic can name their enumerators.
Q_NAMESPACE_EXPORT(ORVEX_DISPLAY_EXPORT)

/// Character kind: seven-segment, 5×7 dot-matrix, nine-segment (seven segments and a colon),
/// fourteen-segment (letters and digits, as on industrial panels).
enum TIndicatorKind : std::uint8_t { ik7segment, ik5x7matrix, ik9segment, ik14segment };
Q_ENUM_NS(TIndicatorKind)
/// Bevel: raised, sunken, none (taking no room).
enum TBevelKind : std::uint8_t { bkUP, bkDown, bkNone };
Q_ENUM_NS(TBevelKind)
/// Stroke width of segments and size of dots.
enum TIndicatorStyle : std::uint8_t { isThin, isNormal, isThick };
Q_ENUM_NS(TIndicatorStyle)
/// What the pointer over the display changes: nothing; the lit colour to NumberForeColor1;
/// the strokes and dots to their hover sizes; both.
enum TMouseAction : std::uint8_t { maNone, maColor, maWidth, maBoth };
Q_ENUM_NS(TMouseAction)
/// Parts left out, where what lies beneath shows: none; the background; the background and
/// the unlit segments.
enum TTransparentMode : std::uint8_t { tmNone, tmBackOnly, tmAll };
Q_ENUM_NS(TTransparentMode)
/// Five-colour presets: each sets BackColor, BevelColor, NumberBackColor, NumberForeColor and
/// NumberForeColor1.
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
/// The unlit segments' shade of the back material: darker, lighter, unchanged.
enum TMaterialShadowMode : std::uint8_t { msmDark, msmLight, msmNone };
Q_ENUM_NS(TMaterialShadowMode)
/// A material stretched over the whole picture, or tiled from its top-left corner.
enum TMaterialMode : std::uint8_t { mmStretch, mmTile };
Q_ENUM_NS(TMaterialMode)

/// A colour as $00BBGGRR (red in the low byte), or a system colour with the top bit set,
/// resolved from the application palette where the control paints with it.
using TColor = std::uint32_t;
inline constexpr TColor kSystemColorBit = 0x80000000u;
inline constexpr TColor clSystemColor = 0xFF000000u;
inline constexpr TColor clWindowText = clSystemColor | 8u; ///< the palette's window text
inline constexpr TColor clBtnFace = clSystemColor | 15u;   ///< the palette's button face
inline constexpr TColor clBlue = 0x00FF0000u;              ///< blue, $00FF0000

/// Points and integers as the display's geometry keeps them.
using Tpoints = QList<QPoint>;
using Tintegers = QList<int>;

} // namespace orvex
