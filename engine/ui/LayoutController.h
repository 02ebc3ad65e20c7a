#pragma once

namespace Engine {

// A UI component that moves or sizes the rectangles beneath it during the layout pass.
class LayoutController {
public:
    virtual ~LayoutController() = default;

    // After the object's own rectangle is placed and before its children are.
    virtual void ArrangeChildren() {}
    // After its whole subtree has been placed.
    virtual void AfterLayout() {}
};

} // namespace Engine
