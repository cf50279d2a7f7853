// Code of the consumer's own that C++17 accepts and C++20 does not, built only at C++17: it
// stops the build wherever the display package raised the program's standard.
#include <orvex/OrvexLiquidIndicator.h>

static_assert(__cplusplus == 201703L, "the program's C++17 was raised");

// At C++20 a u8 literal is an array of char8_t, which no longer converts to const char*.
const char* ConsumerTeaName() {
    const char* name = u8"Gyokuro";
    return name;
}
