// Writes Kettora's completion sound: one low struck gong, mono 16-bit PCM at 44.1 kHz.
//
//   gen_gong OUTPUT.wav
//
// The build runs this and compiles the result into the program. The sound is made with
// nothing but integer arithmetic and IEEE additions, multiplications and divisions (the
// sine is our own polynomial, not the C library's), and the target is compiled without
// floating-point contraction, so every build type writes the same bytes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t kSampleRate = 44100;
constexpr std::uint32_t kSamples = 165498; // about 3.75 s
constexpr double kFullScale = 32767.0;

// One mode of the gong's vibration. Its amplitude falls as (1 - t/T)^decayPower over the
// length T of the sound: the fundamental fades in a straight line, the higher partials
// die away sooner, as on a real gong, where the shimmer goes first and the hum stays.
struct Partial {
    double frequency; // Hz
    double amplitude; // relative to the fundamental
    int decayPower;
};

// A gong's overtones are not whole multiples of its fundamental. The two partials near
// 290 Hz lie 2.6 Hz apart and beat slowly against each other, which gives the warble.
constexpr std::array<Partial, 7> kPartials{{
    {130.0, 1.00, 1},
    {196.6, 0.30, 2},
    {287.1, 0.18, 3},
    {289.7, 0.12, 3},
    {378.4, 0.10, 5},
    {549.6, 0.06, 8},
    {741.3, 0.04, 12},
}};

// The mallet's thud: a little noise over the first 15 ms.
constexpr double kStrikeLevel = 0.10;
constexpr std::uint32_t kStrikeSamples = kSampleRate * 15 / 1000;

constexpr double kPi = 3.14159265358979323846;

// sin(2*pi*phase/2^32), to well under one step of 16-bit output.
double Sine(std::uint32_t phase) {
    // Reflect onto the quarter turn either side of zero, where the series converges fast.
    const double turn = static_cast<double>(phase) / 4294967296.0; // [0, 1)
    double x = turn;
    if (turn > 0.75)
        x = turn - 1.0;
    else if (turn > 0.25)
        x = 0.5 - turn;
    const double a = 2.0 * kPi * x; // [-pi/2, pi/2]
    const double a2 = a * a;
    double sum = 1.0;
    for (int n = 15; n >= 3; n -= 2)
        sum = 1.0 - a2 / static_cast<double>(n * (n - 1)) * sum;
    return a * sum;
}

// (1 - t)^power with t in [0, 1].
double Fade(double t, int power) {
    double result = 1.0;
    for (int i = 0; i < power; ++i)
        result *= 1.0 - t;
    return result;
}

std::vector<std::int16_t> MakeGong() {
    std::array<std::uint32_t, kPartials.size()> phase{};
    std::array<std::uint32_t, kPartials.size()> step{};
    for (std::size_t p = 0; p < kPartials.size(); ++p)
        step[p] = static_cast<std::uint32_t>(kPartials[p].frequency * 4294967296.0 / kSampleRate);

    std::vector<double> wave(kSamples);
    std::uint32_t noise = 0x2545F491u;
    for (std::uint32_t n = 0; n < kSamples; ++n) {
        const double t = static_cast<double>(n) / kSamples;
        double v = 0.0;
        for (std::size_t p = 0; p < kPartials.size(); ++p) {
            v += kPartials[p].amplitude * Fade(t, kPartials[p].decayPower) * Sine(phase[p]);
            phase[p] += step[p];
        }
        if (n < kStrikeSamples) {
            noise = noise * 1664525u + 1013904223u;
            const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
            v += kStrikeLevel * white * (1.0 - static_cast<double>(n) / kStrikeSamples);
        }
        wave[n] = v;
    }

    // Scale so that the loudest moment, right after the strike, is full scale.
    double peak = 0.0;
    for (double v : wave)
        peak = std::max(peak, v < 0 ? -v : v);
    const double gain = kFullScale / peak;
    std::vector<std::int16_t> samples(kSamples);
    for (std::uint32_t n = 0; n < kSamples; ++n) {
        const double scaled = wave[n] * gain;
        // Round half away from zero, by hand: no library rounding mode comes into it.
        const auto rounded = static_cast<std::int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        samples[n] = static_cast<std::int16_t>(std::clamp(rounded, -32767, 32767));
    }
    return samples;
}

void PutU16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

// A RIFF WAVE with exactly two chunks, "fmt " and "data", all fields little-endian.
std::vector<unsigned char> MakeWave(const std::vector<std::int16_t>& samples) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBits = 16;
    constexpr std::uint32_t kBlockAlign = kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 4 + (8 + 16) + (8 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, kChannels);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * kBlockAlign);
    PutU16(out, kBlockAlign);
    PutU16(out, kBits);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    const std::vector<unsigned char> wave = MakeWave(MakeGong());
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(wave.data(), 1, wave.size(), file) == wave.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
