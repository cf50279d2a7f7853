// Reads a fuzzer's input as a stream of small values. Reading past the end gives zeros, so
// every input, however short, decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kettora::fuzz {

class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    bool atEnd() const { return At >= Size; }
    std::size_t remaining() const { return atEnd() ? 0 : Size - At; }

    std::uint8_t byte() { return atEnd() ? 0 : Data[At++]; }
    std::uint16_t u16() {
        const std::uint16_t lo = byte();
        return std::uint16_t(lo | (byte() << 8));
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8)
            v |= std::uint32_t(byte()) << shift;
        return v;
    }
    std::int32_t i32() {
        const std::uint32_t u = u32();
        std::int32_t v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    }

  private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
};

// Appends little-endian values, so that seeds and regression cases are written in the same
// encoding the reader takes apart.
template <class Bytes> void PutU16(Bytes& out, std::uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}
template <class Bytes> void PutU32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((v >> shift) & 0xFF));
}

} // namespace kettora::fuzz
