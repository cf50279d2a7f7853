#include "OrvexColors.h"

#include <QColorSpace>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace orvex {

namespace {

// System colour numbers and the palette roles that stand for them.
constexpr std::array<std::pair<TColor, QPalette::ColorRole>, 11> kSystemRoles{{
    {4, QPalette::Window},           // menu
    {5, QPalette::Base},             // window background
    {7, QPalette::WindowText},       // menu text
    {8, QPalette::WindowText},       // window text
    {13, QPalette::Highlight},       // selection
    {14, QPalette::HighlightedText}, // selected text
    {15, QPalette::Button},          // button face
    {16, QPalette::Dark},            // button shadow
    {18, QPalette::ButtonText},      // button text
    {20, QPalette::Light},           // button highlight
    {22, QPalette::Midlight},        // 3-D light
}};

constexpr int Red(TColor c) {
    return int(c & 0xFFu);
}
constexpr int Green(TColor c) {
    return int((c >> 8) & 0xFFu);
}
constexpr int Blue(TColor c) {
    return int((c >> 16) & 0xFFu);
}
constexpr TColor Rgb(int r, int g, int b) {
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}
// An explicit colour as a Qt pixel value.
constexpr QRgb ExplicitToQRgb(TColor c) {
    return qRgb(Red(c), Green(c), Blue(c));
}

template <typename F> TColor MapChannels(TColor color, F f) {
    const TColor c = ColorToRGB(color);
    return Rgb(f(Red(c)), f(Green(c)), f(Blue(c)));
}

constexpr std::array<SchemeColors, 7> kSchemes{{
    // back, bevel, number back, number fore, number fore while hovered
    {0x00DDDDDD, 0x00DDDDDD, 0x00D3D3D3, 0x00363636, 0x000000FF}, // csSilver
    {0x00000000, 0x00DDDDDD, 0x00363636, 0x00DDDDDD, 0x000000FF}, // csInvSilver
    {0x00FFFFFF, 0x00DDDDDD, 0x00FFFFFF, 0x00000000, 0x000000FF}, // csWhite
    {0x00000000, 0x00808080, 0x00000000, 0x00FFFFFF, 0x000080FF}, // csBlack
    {0x00000080, 0x00000080, 0x00400080, 0x0048BFFF, 0x0080FFFF}, // csPlasma
    {0x0048BFFF, 0x0048BFFF, 0x0057A3F7, 0x00000080, 0x002747FC}, // csInvPlasma
    {0x00A00000, 0x00A00000, 0x00804000, 0x00DAF376, 0x0000FFFF}, // csOrvex
}};

// Maps every colour byte of a 24-bit image (its first 3 x width bytes a row), or the red,
// green and blue of every pixel of a 32-bit one, through f.
template <typename F> void MapBytes(QImage& bitmap, F f) {
    if (bitmap.isNull()) return;
    std::array<uchar, 256> to{};
    for (int v = 0; v < 256; ++v)
        to[std::size_t(v)] = uchar(f(v));
    if (bitmap.depth() == 32) {
        for (int y = 0; y < bitmap.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            for (int x = 0; x < bitmap.width(); ++x) {
                const QRgb p = row[x];
                row[x] = qRgba(to[qRed(p)], to[qGreen(p)], to[qBlue(p)], qAlpha(p));
            }
        }
        return;
    }
    const int rowBytes = bitmap.width() * 3;
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* row = bitmap.scanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            row[i] = to[row[i]];
    }
}

} // namespace

TColor ColorToRGB(TColor color) {
    if ((color & kSystemColorBit) == 0) return color & 0x00FFFFFFu;
    return ColorToRGB(color, QGuiApplication::palette(), QPalette::Active);
}

TColor ColorToRGB(TColor color, const QPalette& palette, QPalette::ColorGroup group) {
    // Only the top bit marks a system colour; an explicit colour is its low three bytes,
    // whatever the byte above them holds.
    if ((color & kSystemColorBit) == 0) return color & 0x00FFFFFFu;
    const TColor index = color & 0xFFu;
    QPalette::ColorRole role = QPalette::Window;
    for (const auto& [number, r] : kSystemRoles)
        if (number == index) role = r;
    const QColor c = palette.color(group, role).toRgb();
    return Rgb(c.red(), c.green(), c.blue());
}

TColor LighterColor(TColor color) {
    return MapChannels(color, [](int v) { return std::min(v + 32, 255); });
}

TColor DarkerColor(TColor color) {
    return MapChannels(color, [](int v) { return std::max(v - 32, 0); });
}

QRgb ColorToQRgb(TColor color) {
    return ExplicitToQRgb(ColorToRGB(color));
}

QRgb ColorToQRgb(TColor color, const QPalette& palette, QPalette::ColorGroup group) {
    return ExplicitToQRgb(ColorToRGB(color, palette, group));
}

QRgb MixHalfway(QRgb from, QRgb to) {
    return qRgb((qRed(from) + qRed(to) + 1) / 2, (qGreen(from) + qGreen(to) + 1) / 2,
                (qBlue(from) + qBlue(to) + 1) / 2);
}

TColor QColorToColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return TColor(rgb.red()) | TColor(rgb.green()) << 8 | TColor(rgb.blue()) << 16;
}

SchemeColors ColorsOfScheme(TColorScheme scheme) {
    return kSchemes.at(std::size_t(scheme));
}

void DarkenBitmap(QImage& bitmap, int amount) {
    MapBytes(bitmap, [amount](int v) { return v >= amount ? v - amount : 0; });
}

void LightenBitmap(QImage& bitmap, int amount) {
    MapBytes(bitmap, [amount](int v) { return v <= 255 - amount ? v + amount : 255; });
}

MaterialShades MakeMaterialShades(const QImage& material, TMaterialShadowMode mode) {
    MaterialShades shades;
    if (material.isNull()) return shades;
    // Three copies of one picture in the format the control paints from, so that drawing
    // them converts nothing; each detaches when its bytes change.
    shades.dark = OpaqueMaterial(material);
    shades.light = shades.dark;
    shades.unlit = shades.dark;
    DarkenBitmap(shades.dark, 64);
    LightenBitmap(shades.light, 64);
    if (mode == msmDark)
        DarkenBitmap(shades.unlit, 32);
    else if (mode == msmLight)
        LightenBitmap(shades.unlit, 32);
    return shades;
}

namespace {

// Which material column (or row) each picture column (or row) shows. Tiled: the position
// modulo the material's length, in control pixels: at `ratio` device pixels per control
// pixel, picture pixel k shows material pixel floor((k + 1/2) / ratio), the one under its
// centre, so that a tile covers as many control pixels at every ratio. Stretched: the
// pixel under the centre of each picture pixel. Up to 32767 pixels it is found in 16.16
// fixed point, the first sample half a step in, the steps Qt's raster engine takes for an
// unsmoothed scaled draw there, so the pixels are those the control has always shown. Past
// that those steps drift by whole pixels, and the centre is found exactly, in 64-bit
// integers, however long the picture is.
class MaterialAxis {
  public:
    MaterialAxis(int picture, int material, TMaterialMode mode, double ratio)
        : FPicture(picture), FMaterial(material), FStretch(mode == mmStretch),
          FFixed(picture <= 0x7fff), FRatio(ratio) {
        if (!FStretch || !FFixed) return;
        const double scale = double(material) / double(picture);
        FStep = std::int64_t(65536 * scale);
        FBase = std::int64_t(std::ceil(0.5 * scale * 65536)) - 1;
    }
    int At(std::int64_t k) const {
        if (!FStretch) return int(TilePixel(k) % FMaterial);
        if (!FFixed) return int((2 * k + 1) * FMaterial / (2 * std::int64_t(FPicture)));
        return int(std::clamp<std::int64_t>((FBase + k * FStep) >> 16, 0, FMaterial - 1));
    }
    // Material pixels of row src for picture columns x0 to x1 - 1, into dst.
    void Row(QRgb* dst, const QRgb* src, int x0, int x1) const {
        if (FStretch && FMaterial == FPicture) { // stretched to its own size: pixel for pixel
            std::copy(src + x0, src + x1, dst);
        } else if (!FStretch && FRatio == 1) {
            for (int m = At(x0); x0 < x1; m = 0) {
                const int n = std::min(x1 - x0, FMaterial - m);
                dst = std::copy(src + m, src + m + n, dst);
                x0 += n;
            }
        } else if (!FStretch) {
            // The tile pixel changes every `ratio` columns: the remainder is only taken anew
            // when it moves by more than one.
            std::int64_t pixel = TilePixel(x0);
            int m = int(pixel % FMaterial);
            for (; x0 < x1; ++x0) {
                const std::int64_t next = TilePixel(x0);
                if (next == pixel + 1)
                    m = m + 1 == FMaterial ? 0 : m + 1;
                else if (next != pixel)
                    m = int(next % FMaterial);
                pixel = next;
                *dst++ = src[m];
            }
        } else if (FFixed) {
            for (std::int64_t at = FBase + std::int64_t(x0) * FStep; x0 < x1; ++x0, at += FStep)
                *dst++ = src[std::min<std::int64_t>(at >> 16, FMaterial - 1)];
        } else {
            // The centre of column x lies at (2x + 1) * material / (2 * picture): its whole
            // part and remainder step on by material / picture each column.
            const std::int64_t twice = 2 * std::int64_t(FPicture);
            const std::int64_t start = (2 * std::int64_t(x0) + 1) * FMaterial;
            std::int64_t m = start / twice;
            std::int64_t r = start % twice;
            const std::int64_t wholeStep = FMaterial / FPicture;
            const std::int64_t restStep = 2 * std::int64_t(FMaterial % FPicture);
            for (; x0 < x1; ++x0) {
                *dst++ = src[m];
                m += wholeStep;
                r += restStep;
                if (r >= twice) {
                    r -= twice;
                    ++m;
                }
            }
        }
    }

    // Tiled: how many of the tile's first pixels the picture shows, at most all of them.
    int Visible() const {
        if (FPicture <= 0) return 0;
        return int(std::min<std::int64_t>(TilePixel(FPicture - 1) + 1, FMaterial));
    }

  private:
    // The material pixel, counted from the first tile on, under picture pixel k's centre.
    std::int64_t TilePixel(std::int64_t k) const {
        if (FRatio == 1) return k;
        return std::int64_t(std::floor((double(k) + 0.5) / FRatio));
    }

    int FPicture;
    int FMaterial;
    bool FStretch;
    bool FFixed;
    double FRatio;
    std::int64_t FStep = 0;
    std::int64_t FBase = 0;
};

// The table that makes each colour byte `shade` lighter (above 0) or darker (below 0),
// stopping at 255 and 0.
std::array<uchar, 256> ShadeTable(int shade) {
    std::array<uchar, 256> to{};
    for (int v = 0; v < 256; ++v)
        to[std::size_t(v)] = uchar(std::clamp(v + shade, 0, 255));
    return to;
}

// Paints the material into the runs that visit hands over, by looking every pixel up
// directly: no painter, whose raster engine stops short of the far end of a picture wider
// or taller than 2^23 - 1 pixels.
template <typename Visit>
void LayMaterial(QImage& canvas, const QImage& material, TMaterialMode mode, int shade,
                 Visit visit) {
    if (material.width() == 0 || material.height() == 0 || canvas.isNull()) return;
    const QImage source = material.format() == QImage::Format_RGB32
                              ? material
                              : material.convertToFormat(QImage::Format_RGB32);
    if (source.isNull()) return;
    // A tile covers as many control pixels whatever the picture's density.
    const double ratio = canvas.devicePixelRatio();
    const MaterialAxis columns(canvas.width(), source.width(), mode, ratio);
    const MaterialAxis rows(canvas.height(), source.height(), mode, ratio);
    uchar* bits = canvas.bits();
    const qsizetype stride = canvas.bytesPerLine();
    const std::array<uchar, 256> to = ShadeTable(shade);
    visit([&](int y, int x0, int x1) {
        const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(rows.At(y)));
        QRgb* dst = reinterpret_cast<QRgb*>(bits + y * stride);
        columns.Row(dst + x0, src, x0, x1);
        if (shade == 0) return;
        for (QRgb* p = dst + x0; p != dst + x1; ++p)
            *p = qRgba(to[qRed(*p)], to[qGreen(*p)], to[qBlue(*p)], qAlpha(*p));
    });
}

// Copies the pixel at column `from` of a row of the given depth to column `to` of another.
void CopyPixel(const uchar* src, int from, uchar* dst, int to, int depth, bool lsbFirst) {
    if (depth >= 8) {
        const int bytes = depth / 8;
        std::memcpy(dst + qsizetype(to) * bytes, src + qsizetype(from) * bytes, std::size_t(bytes));
        return;
    }
    const auto bitOf = [lsbFirst](int x) { return lsbFirst ? x & 7 : 7 - (x & 7); };
    const int bit = (src[from >> 3] >> bitOf(from)) & 1;
    uchar& out = dst[to >> 3];
    out = uchar((out & ~(1 << bitOf(to))) | (bit << bitOf(to)));
}

// The material's pixels at the given columns and rows (each a list of material positions),
// opaque as OpaqueMaterial makes the whole material. They are picked in the material's own
// format and made opaque a band of rows at a time, so that nothing much larger than the
// result is made, however large the material.
QImage PickOpaque(const QImage& material, const std::vector<int>& columns,
                  const std::vector<int>& rows) {
    QImage out(int(columns.size()), int(rows.size()), QImage::Format_RGB32);
    if (out.isNull()) return out;
    const int width = int(columns.size());
    const int band = std::max(1, (1 << 16) / std::max(width, 1));
    const int depth = material.depth();
    const bool lsbFirst = material.format() == QImage::Format_MonoLSB;
    for (int first = 0; first < int(rows.size()); first += band) {
        const int count = std::min(band, int(rows.size()) - first);
        QImage raw(width, count, material.format());
        if (raw.isNull()) return QImage();
        raw.setColorTable(material.colorTable());
        for (int j = 0; j < count; ++j) {
            const uchar* src = material.constScanLine(rows[std::size_t(first + j)]);
            uchar* dst = raw.scanLine(j);
            for (int i = 0; i < width; ++i)
                CopyPixel(src, columns[std::size_t(i)], dst, i, depth, lsbFirst);
        }
        const QImage opaque = OpaqueMaterial(raw);
        if (opaque.isNull()) return QImage();
        for (int j = 0; j < count; ++j)
            std::memcpy(out.scanLine(first + j), opaque.constScanLine(j), std::size_t(width) * 4);
    }
    return out;
}

} // namespace

int UnlitShade(TMaterialShadowMode mode) {
    return mode == msmDark ? -32 : mode == msmLight ? 32 : 0;
}

const QImage& LaidMaterials::Over(const QImage& material, const QImage& canvas,
                                  TMaterialMode mode) {
    static const QImage none;
    if (material.width() == 0 || material.height() == 0 || canvas.isNull()) return none;
    const QSize size = canvas.size();
    const qreal ratio = canvas.devicePixelRatio();
    const qint64 key = material.cacheKey();
    for (const Laid& laid : FLaid)
        if (laid.key == key && laid.mode == mode && laid.size == size && laid.ratio == ratio)
            return laid.image;
    const MaterialAxis across(size.width(), material.width(), mode, ratio);
    const MaterialAxis down(size.height(), material.height(), mode, ratio);
    std::vector<int> columns;
    std::vector<int> rows;
    const auto positions = [](std::vector<int>& list, int count, auto at) {
        list.resize(std::size_t(count));
        for (int k = 0; k < count; ++k)
            list[std::size_t(k)] = at(k);
    };
    if (mode == mmStretch) {
        // Fewer picture pixels than material pixels: the ones under the picture's.
        if (std::int64_t(material.width()) * material.height() >
            std::int64_t(size.width()) * size.height()) {
            positions(columns, size.width(), [&](int k) { return across.At(k); });
            positions(rows, size.height(), [&](int k) { return down.At(k); });
        }
    } else if (across.Visible() < material.width() || down.Visible() < material.height()) {
        // A tile larger than the picture shows only its top-left part, and never repeats.
        positions(columns, across.Visible(), [](int k) { return k; });
        positions(rows, down.Visible(), [](int k) { return k; });
    }
    QImage image = columns.empty() && rows.empty() ? OpaqueMaterial(material)
                                                   : PickOpaque(material, columns, rows);
    // A picture this machine cannot hold beside the material cannot be composed.
    if (image.isNull()) throw std::bad_alloc();
    // Kept for the back and the fore material in both modes; the least recently made goes.
    if (FLaid.size() == 4) FLaid.erase(FLaid.begin());
    FLaid.push_back({key, mode, size, ratio, std::move(image)});
    return FLaid.back().image;
}

void DrawMaterial(QImage& canvas, const QImage& material, TMaterialMode mode) {
    LayMaterial(canvas, material, mode, 0, [&](auto run) {
        for (int y = 0; y < canvas.height(); ++y)
            run(y, 0, canvas.width());
    });
}

void DrawMaterial(QImage& canvas, const QImage& material, TMaterialMode mode, const SpanList& spans,
                  int shade) {
    LayMaterial(canvas, material, mode, shade,
                [&](auto run) { ForEachClippedSpan(canvas, spans, run); });
}

namespace {

bool Paletted(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
           format == QImage::Format_Indexed8;
}

// Whether two pictures of one size and format hold the same pixel bits, row by row; the
// padding after a row's last pixel is not a pixel and may hold anything.
bool SameBits(const QImage& a, const QImage& b) {
    const qsizetype bits = qsizetype(a.width()) * a.depth();
    const qsizetype whole = bits / 8;
    const int rest = int(bits % 8);
    // The pixels in a row's last, partly used byte: Format_Mono fills a byte from its
    // high bit, Format_MonoLSB from its low one.
    const uchar used =
        a.format() == QImage::Format_MonoLSB ? uchar((1u << rest) - 1) : uchar(0xFFu << (8 - rest));
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        if (std::memcmp(rowA, rowB, size_t(whole)) != 0) return false;
        if (rest != 0 && ((rowA[whole] ^ rowB[whole]) & used) != 0) return false;
    }
    return true;
}

} // namespace

bool SameMaterial(const QImage& a, const QImage& b) {
    // QImage compares pictures of 32 bits or more by their bytes alone, and tells pictures
    // of another size or format apart before reading any pixel.
    if (!Paletted(a.format()) || a.format() != b.format() || a.size() != b.size()) return a == b;
    if (a.colorSpace() != b.colorSpace()) return false;
    // The same picture written again: the same table and the same indices.
    if (a.colorTable() == b.colorTable() && SameBits(a, b)) return true;
    // Another table or other indices may still give the same colours. The conversion looks
    // each index up within the table's bounds.
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

QImage OpaqueMaterial(const QImage& picture) {
    if (picture.isNull()) return QImage();
    QImage source = picture;
    const QImage::Format format = picture.format();
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
        format == QImage::Format_MonoLSB) {
        // Converting looks every pixel's index up in the colour table unchecked, so a
        // palette picture handed over with too few colours (or none) gets the missing ones
        // as shades of grey.
        const int levels = format == QImage::Format_Indexed8 ? 256 : 2;
        QList<QRgb> colours = picture.colorTable();
        for (int i = int(colours.size()); i < levels; ++i)
            colours.append(qRgb(0, 0, 0) + 0x010101u * QRgb(255 * i / (levels - 1)));
        source.setColorTable(colours);
    }
    // Premultiplied, a pixel's colour is what it shows over black; with the alpha byte then
    // set to opaque, the picture is that composition, the same whatever lies beneath.
    QImage opaque = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (opaque.isNull()) return QImage();
    for (int y = 0; y < opaque.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    // A material is drawn pixel for pixel, whatever scale the picture was made for.
    opaque.setDevicePixelRatio(1);
    return opaque;
}

} // namespace orvex
