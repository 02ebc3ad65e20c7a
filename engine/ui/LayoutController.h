#pragma once

#include <bit>
#include <cstdint>

namespace Engine {

// A UI component that moves or sizes the rectangles beneath it during the layout pass.
class LayoutController {
public:
    virtual ~LayoutController() = default;

    // After the object's own rectangle is placed and before its children are.
    virtual void ArrangeChildren() {}
    // After its whole subtree has been placed.
    virtual void AfterLayout() {}
    // A digest of the settings that steer the arrangement besides the rectangles: when it changes the canvas
    // lays out again, since a layout pass only runs when something it reads has changed.
    virtual uint64_t ArrangementKey() const { return 0; }

    // Folds a value into a digest.
    static uint64_t Mix(uint64_t digest, uint64_t value) { return (digest ^ value) * 0x100000001b3ull; }
    static uint64_t Mix(uint64_t digest, float value) {
        return Mix(digest, uint64_t{std::bit_cast<uint32_t>(value)});
    }
};

} // namespace Engine
