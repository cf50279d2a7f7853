#pragma once

// The program's four-part version, stored in a section of its own in the program file so that
// FileVersionText can read it from the file alone, without running it.
//
// The record is four 32-bit words in the file's own byte order: the signature, the record's
// layout version, then the version's most and least significant double words (major << 16 |
// minor, patch << 16 | build). The program puts KETTORA_EMBED_VERSION_RECORD() once, at
// namespace scope, in the source file that holds main().

#include <cstdint>

#define KETTORA_VERSION_SECTION ".kettora.version"

namespace kettora::version_record {
inline constexpr char SectionName[] = KETTORA_VERSION_SECTION;
inline constexpr std::uint32_t Signature = 0xFEEF04BDu;
inline constexpr std::uint32_t LayoutVersion = 0x00010000u;
inline constexpr int WordCount = 4;
} // namespace kettora::version_record

#if !defined(KETTORA_VERSION_MAJOR) || !defined(KETTORA_VERSION_MINOR) ||                          \
    !defined(KETTORA_VERSION_PATCH) || !defined(KETTORA_VERSION_TWEAK)
#error "The version numbers come from the kettora_dialogs library's compile definitions"
#endif

#if defined(__has_attribute)
#if __has_attribute(retain)
// Keeps the section even when the linker drops unreferenced sections.
#define KETTORA_VERSION_RETAIN retain,
#endif
#endif
#ifndef KETTORA_VERSION_RETAIN
#define KETTORA_VERSION_RETAIN
#endif

#define KETTORA_EMBED_VERSION_RECORD()                                                             \
    extern "C" {                                                                                   \
    __attribute__((used, KETTORA_VERSION_RETAIN section(KETTORA_VERSION_SECTION),                  \
                   aligned(4))) extern const std::uint32_t                                         \
        kettora_version_record[kettora::version_record::WordCount] = {                             \
            kettora::version_record::Signature, kettora::version_record::LayoutVersion,            \
            (std::uint32_t(KETTORA_VERSION_MAJOR) << 16) | std::uint32_t(KETTORA_VERSION_MINOR),   \
            (std::uint32_t(KETTORA_VERSION_PATCH) << 16) | std::uint32_t(KETTORA_VERSION_TWEAK)};  \
    }                                                                                              \
    static_assert(true, "")
