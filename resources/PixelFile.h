// The compiled-in form of the images the program shows at start: decoded at build time, so
// that starting costs a copy rather than a PNG decode (inflating and unfiltering every row).
//
// A pixel file is the image's width and height, each a 32-bit little-endian number, then
// its pixels row by row from the top, four bytes each: red, green, blue and alpha, the
// colours premultiplied by alpha. The byte order is fixed, so the file reads the same on
// any machine, and premultiplied pixels are what a pixmap holds, so nothing is converted.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <cstdint>
#include <cstring>

namespace kettora::pixel_file {

constexpr qsizetype HeaderBytes = 8;
constexpr QImage::Format Format = QImage::Format_RGBA8888_Premultiplied;
// Far larger than any icon; keeps a damaged header from asking for gigabytes.
constexpr std::uint32_t MaxSide = 4096;

inline QByteArray Encode(const QImage& image) {
    const QImage pixels = image.convertToFormat(Format);
    const auto w = std::uint32_t(pixels.width());
    const auto h = std::uint32_t(pixels.height());
    QByteArray out(HeaderBytes, '\0');
    for (int i = 0; i < 4; ++i) {
        out[i] = char((w >> (8 * i)) & 0xFF);
        out[4 + i] = char((h >> (8 * i)) & 0xFF);
    }
    for (int y = 0; y < pixels.height(); ++y)
        out.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), qsizetype(w) * 4);
    return out;
}

// The image, or a null image when the data is not a whole pixel file.
inline QImage Decode(QByteArrayView data) {
    if (data.size() < HeaderBytes) return {};
    const auto field = [&](int at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | std::uint8_t(data[at + i]);
        return value;
    };
    const std::uint32_t w = field(0);
    const std::uint32_t h = field(4);
    if (w == 0 || h == 0 || w > MaxSide || h > MaxSide ||
        data.size() != HeaderBytes + qsizetype(w) * qsizetype(h) * 4)
        return {};
    QImage image(int(w), int(h), Format);
    const char* row = data.data() + HeaderBytes;
    for (int y = 0; y < int(h); ++y, row += qsizetype(w) * 4)
        std::memcpy(image.scanLine(y), row, std::size_t(w) * 4);
    return image;
}

} // namespace kettora::pixel_file
