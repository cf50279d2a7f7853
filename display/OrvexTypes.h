// Types shared by the segment display control, its composition and its glyph geometry: the
// enumerations of the control's properties, its colour type and colour constants, and the
// point lists. Everything here is in namespace orvex.
#pragma once

#include <orvex/OrvexDisplayExport.h>

#include <QList>
#include <QObject>
#include <QPoint>
#include <cstdint>

/// \brief The segment display's types: the enumerations of TOrvexLiquidIndicator's
/// properties, and its colour type TColor with the colour constants.
///
/// Declared in `<orvex/OrvexTypes.h>`, which `<orvex/OrvexLiquidIndicator.h>` includes. The
/// control names each of them too: TOrvexLiquidIndicator::ik9segment is orvex::ik9segment.
namespace orvex {
// The enumerations are known to the meta-object by name, so that property writes, Qt
// Designer and forms built with uic can name their enumerators.
Q_NAMESPACE_EXPORT(ORVEX_DISPLAY_EXPORT)

/// Character kind: seven-segment, 5×7 dot-matrix, nine-segment (seven segments and a colon),
/// fourteen-segment (letters and digits, as on industrial panels).
enum TIndicatorKind : std::uint8_t {
    ik7segment,  ///< Seven segments a cell, and a decimal point.
    ik5x7matrix, ///< A matrix of 5 × 7 dots a cell; a point or a colon takes a cell of its own.
    ik9segment,  ///< Seven segments and the two dots of a colon a cell, and a decimal point.
    ik14segment  ///< Fourteen segments a cell for letters and digits, a decimal point and colon.
};
Q_ENUM_NS(TIndicatorKind)
/// Bevel: raised, sunken, none (taking no room).
enum TBevelKind : std::uint8_t {
    bkUP,   ///< A raised bevel: light towards the top left, dark towards the bottom right.
    bkDown, ///< A sunken bevel: dark towards the top left, light towards the bottom right.
    bkNone  ///< No bevel; it takes no room.
};
Q_ENUM_NS(TBevelKind)
/// Stroke width of segments and size of dots.
enum TIndicatorStyle : std::uint8_t {
    isThin,   ///< Thin strokes and small dots.
    isNormal, ///< Strokes and dots of the middle size.
    isThick   ///< Thick strokes and large dots.
};
Q_ENUM_NS(TIndicatorStyle)
/// What the pointer over the display changes: nothing; the lit colour to NumberForeColor1;
/// the strokes and dots to their hover sizes; both.
enum TMouseAction : std::uint8_t {
    maNone,  ///< The pointer changes nothing.
    maColor, ///< Lit segments take NumberForeColor1 under the pointer, without fore material.
    maWidth, ///< Strokes grow thicker and dots smaller under the pointer.
    maBoth   ///< Both: the colour and the strokes and dots.
};
Q_ENUM_NS(TMouseAction)
/// Parts left out, where what lies beneath shows: none; the background; the background and
/// the unlit segments.
enum TTransparentMode : std::uint8_t {
    tmNone,     ///< The whole picture shows.
    tmBackOnly, ///< The background is left out.
    tmAll       ///< The background and the unlit segments are left out.
};
Q_ENUM_NS(TTransparentMode)
/// Five-colour presets: each sets BackColor, BevelColor, NumberBackColor, NumberForeColor and
/// NumberForeColor1.
enum TColorScheme : std::uint8_t {
    csSilver,    ///< Dark grey on light grey, the default.
    csInvSilver, ///< Light grey on black.
    csWhite,     ///< Black on white.
    csBlack,     ///< White on black, with grey bevels.
    csPlasma,    ///< Amber on dark red.
    csInvPlasma, ///< Dark red on amber.
    csOrvex      ///< Mint green on dark blue.
};
Q_ENUM_NS(TColorScheme)
/// The unlit segments' shade of the back material: darker, lighter, unchanged.
enum TMaterialShadowMode : std::uint8_t {
    msmDark,  ///< Unlit segments show the back material darker.
    msmLight, ///< Unlit segments show the back material lighter.
    msmNone   ///< Unlit segments show the back material unchanged.
};
Q_ENUM_NS(TMaterialShadowMode)
/// A material stretched over the whole picture, or tiled from its top-left corner.
enum TMaterialMode : std::uint8_t {
    mmStretch, ///< Stretched over the whole picture.
    mmTile     ///< Tiled from the picture's top-left corner, unscaled.
};
Q_ENUM_NS(TMaterialMode)

/// A colour as $00BBGGRR (red in the low byte), or a system colour with the top bit set,
/// which follows the palette of the control that paints with it.
using TColor = std::uint32_t;
inline constexpr TColor kSystemColorBit = 0x80000000u;
inline constexpr TColor clSystemColor = 0xFF000000u;
inline constexpr TColor clWindowText = clSystemColor | 8u; ///< the palette's window text
inline constexpr TColor clBtnFace = clSystemColor | 15u;   ///< the palette's button face
inline constexpr TColor clBlue = 0x00FF0000u;              ///< blue, $00FF0000

// Points and integers as the display's geometry keeps them; not part of the documented
// interface.
using Tpoints = QList<QPoint>;
using Tintegers = QList<int>;

} // namespace orvex
