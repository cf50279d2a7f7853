// libFuzzer target: the command-line preset parser (plain parameters, the time, the start
// switch, the number conversion) on any parameter list and any separator.
#include "PresetCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kettora::fuzz::PresetCase c = kettora::fuzz::DecodePresetInput(data, size);
    const QString failure = kettora::fuzz::CheckPresetCase(c);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "preset rule broken: %s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
