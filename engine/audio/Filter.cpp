/*
 * Filters samples in place with either a biquad or a one-pole section, chosen in Start. Process
 * cuts the block into segments with NextSegment, so that a sweeping cutoff gets fresh coefficients
 * every SweepInterval samples. The state in z1_ and z2_ carries over between segments and calls;
 * Start clears it and must run before Process.
 */
#include "engine/audio/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

void Filter::Start(const FilterDefinition& definition, int sampleRate) {
    type_ = definition.type;
    // A band-pass has no one-pole form here, so it runs as a biquad even with an order of 1.
    onePole_ = definition.order == 1 && definition.type != FilterType::BandPass;
    q_ = definition.q;
    sampleRate_ = sampleRate;
    cutoff_.Start(definition.cutoff, sampleRate);
    sweeping_ = cutoff_.Moving();
    countdown_ = SweepInterval;
    SetCutoff(cutoff_.Value());
    z1_ = 0.0f;
    z2_ = 0.0f;
}

void Filter::SetCutoff(float hertz) {
    // Keeps the cutoff below the Nyquist limit of half the sample rate: at 48000 Hz it goes no
    // higher than 21600 Hz.
    const double nyquistSafe = 0.45 * sampleRate_;
    const double w0 =
        2.0 * std::numbers::pi * std::clamp(static_cast<double>(hertz), 10.0, nyquistSafe) / sampleRate_;
    if (onePole_) {
        // The share of the distance to the input covered per sample, about 0.123 for 1000 Hz at
        // 48000 Hz. The one-pole loop uses no other coefficient.
        b0_ = static_cast<float>(1.0 - std::exp(-w0));
        return;
    }
    const double cosW = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q_);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    switch (type_) {
    case FilterType::LowPass:
        b0 = b2 = (1.0 - cosW) / 2.0;
        b1 = 1.0 - cosW;
        break;
    case FilterType::HighPass:
        b0 = b2 = (1.0 + cosW) / 2.0;
        b1 = -(1.0 + cosW);
        break;
    case FilterType::BandPass:
        b0 = alpha;
        b2 = -alpha;
        break;
    }
    // Dividing by a0 here spares the sample loop a division.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2.0 * cosW / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

// Returns how many samples may run on the current coefficients and moves the sweep on by as many.
// With a countdown of 10 and a count of 25 the first segment is 10, and the next call sets a new
// cutoff.
int Filter::NextSegment(int count) {
    if (!sweeping_) {
        return count;
    }
    if (countdown_ == 0) {
        SetCutoff(cutoff_.Value());
        // The update after the sweep has ended sets its end value; then the coefficients stay.
        sweeping_ = cutoff_.Moving();
        countdown_ = SweepInterval;
        if (!sweeping_) {
            return count;
        }
    }
    const int segment = std::min(count, countdown_);
    // The sweep steps once per sample although its value is read only at updates, so its speed
    // does not depend on the block size.
    for (int i = 0; i < segment; ++i) {
        cutoff_.Next();
    }
    countdown_ -= segment;
    return segment;
}

void Filter::RunBiquad(float* samples, int count) {
    float z1 = z1_;
    float z2 = z2_;
    for (int i = 0; i < count; ++i) {
        const float x = samples[i];
        const float y = b0_ * x + z1;
        // This needs the z2 of the previous sample, so it must come before z2 is updated.
        z1 = b1_ * x - a1_ * y + z2;
        z2 = b2_ * x - a2_ * y;
        samples[i] = y;
    }
    z1_ = z1;
    z2_ = z2;
}

void Filter::RunOnePole(float* samples, int count) {
    float state = z1_;
    const bool lowPass = type_ == FilterType::LowPass;
    for (int i = 0; i < count; ++i) {
        state += b0_ * (samples[i] - state);
        // The state is the low-passed signal; subtracting it from the input leaves the high-pass.
        samples[i] = lowPass ? state : samples[i] - state;
    }
    z1_ = state;
}

void Filter::Process(float* samples, int count) {
    for (int done = 0; done < count;) {
        const int segment = NextSegment(count - done);
        if (onePole_) {
            RunOnePole(samples + done, segment);
        } else {
            RunBiquad(samples + done, segment);
        }
        done += segment;
    }
}

} // namespace Engine
