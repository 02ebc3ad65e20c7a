/*
 * Works out a sweep's per-sample step once, so that SweepState::Next needs only one multiplication
 * or addition.
 */
#include "engine/audio/Sweep.h"

#include <cmath>

namespace Engine {

void SweepState::Start(const Sweep& sweep, int sampleRate, float scale) {
    value_ = sweep.start * scale;
    end_ = sweep.end * scale;
    remaining_ = static_cast<int64_t>(std::lround(static_cast<double>(sweep.time) * sampleRate));
    if (remaining_ <= 0 || value_ == end_) {
        value_ = end_;
        remaining_ = 0;
        return;
    }
    // Ratios need both ends above zero; otherwise the sweep runs linearly. From 400 to 100 in two
    // samples the factor is 0.5: 400, 200, 100.
    multiply_ = sweep.curve == SweepCurve::Exponential && value_ > 0.0f && end_ > 0.0f;
    const double count = static_cast<double>(remaining_);
    step_ = multiply_ ? static_cast<float>(std::pow(static_cast<double>(end_) / value_, 1.0 / count))
                      : static_cast<float>((static_cast<double>(end_) - value_) / count);
}

} // namespace Engine
