/*
 * Reduces an interleaved render to a handful of numbers. Levels are taken straight from the
 * samples of all channels, while the spectral values come from the channels' average, cut into
 * windows, transformed and summed as power. The helpers keep no state between calls. Empty input
 * or a channel count below one gives all zeros, and silence leaves the spectral values at zero.
 */
#include "engine/audio/SignalStats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace Engine {

namespace {

// Fft needs a power of two. At 44.1 kHz this makes each bin about 21.5 Hz wide.
constexpr size_t WindowFrames = 2048;

// An in-place radix-2 transform: entries are first put in bit-reversed order, then short
// transforms are merged into ones twice as long until one covers the data.
void Fft(std::vector<std::complex<double>>& data) {
    const size_t count = data.size();
    // j counts along with i but with its bits mirrored: among 8 entries, 1 (001) trades places
    // with 4 (100). Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < count; ++i) {
        size_t bit = count >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(data[i], data[j]);
        }
    }
    for (size_t length = 2; length <= count; length <<= 1) {
        const std::complex<double> step =
            std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (size_t start = 0; start < count; start += length) {
            std::complex<double> twiddle = 1.0;
            // Each pair of results comes from one even and one turned odd value, which is why both
            // are read before either is written.
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = data[start + k];
                const std::complex<double> odd = data[start + k + length / 2] * twiddle;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
}

// Power per frequency bin, summed over half-overlapping Hann windows.
std::vector<double> PowerSpectrum(const std::vector<float>& mono) {
    // Half the bins are enough, as the upper half of a real signal's spectrum mirrors the lower.
    std::vector<double> power(WindowFrames / 2, 0.0);
    std::vector<std::complex<double>> window(WindowFrames);
    // Windows start every 1024 samples and are filled up with zeros past the end, so 3000 samples
    // take three. The minimum of 1 gives an empty signal one silent window.
    for (size_t start = 0; start < std::max<size_t>(mono.size(), 1); start += WindowFrames / 2) {
        for (size_t i = 0; i < WindowFrames; ++i) {
            // Fading each window to zero at its edges keeps the cuts from spreading false energy
            // over the spectrum.
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / WindowFrames);
            window[i] = start + i < mono.size() ? hann * mono[start + i] : 0.0;
        }
        Fft(window);
        for (size_t bin = 0; bin < power.size(); ++bin) {
            power[bin] += std::norm(window[bin]);
        }
    }
    return power;
}

std::vector<float> Mono(const std::vector<float>& interleaved, size_t channels) {
    // The division drops an incomplete last frame: 5 samples in 2 channels give 2 frames. Channels
    // of opposite sign cancel in the average, though they still count in peak and rms.
    std::vector<float> mono(interleaved.size() / channels, 0.0f);
    for (size_t i = 0; i < mono.size() * channels; ++i) {
        mono[i / channels] += interleaved[i] / static_cast<float>(channels);
    }
    return mono;
}

float EdgeLevel(const std::vector<float>& samples, size_t begin, size_t end) {
    float level = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        level = std::max(level, std::fabs(samples[i]));
    }
    return level;
}

} // namespace

SignalStats SignalStats::Measure(const std::vector<float>& interleaved, int channels, int sampleRate) {
    SignalStats stats;
    if (interleaved.empty() || channels <= 0) {
        return stats;
    }
    double energy = 0.0;
    for (const float sample : interleaved) {
        stats.peak = std::max(stats.peak, std::fabs(sample));
        energy += static_cast<double>(sample) * sample;
    }
    stats.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(interleaved.size())));
    // With fewer samples than channels the frame shrinks to the input, so the subtraction for the
    // last frame cannot wrap below zero.
    const size_t frame = std::min(interleaved.size(), static_cast<size_t>(channels));
    stats.startLevel = EdgeLevel(interleaved, 0, frame);
    stats.endLevel = EdgeLevel(interleaved, interleaved.size() - frame, interleaved.size());

    const std::vector<double> power = PowerSpectrum(Mono(interleaved, static_cast<size_t>(channels)));
    double total = 0.0;
    double low = 0.0;
    double high = 0.0;
    double weighted = 0.0;
    // Bin 0 is the constant offset, which would pull the centroid and the low share down to no
    // audible pitch.
    for (size_t bin = 1; bin < power.size(); ++bin) {
        const double hertz = static_cast<double>(bin) * sampleRate / WindowFrames;
        total += power[bin];
        weighted += power[bin] * hertz;
        low += hertz < 1000.0 ? power[bin] : 0.0;
        high += hertz > 4000.0 ? power[bin] : 0.0;
    }
    if (total > 0.0) {
        stats.lowShare = static_cast<float>(low / total);
        stats.highShare = static_cast<float>(high / total);
        stats.centroid = static_cast<float>(weighted / total);
    }
    return stats;
}

} // namespace Engine
