#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;

enum class LayoutAxis { Horizontal, Vertical };
enum class LayoutAlign { Start, Center, End };

// Overrides the size a layout group gives this element. Negative: not set (the element's own
// size is used). Flexible weights share out the space left over.
class LayoutElement : public Component {
  public:
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = 0.0f;
    float flexibleHeight = 0.0f;
    bool ignoreLayout = false;

    const char* TypeName() const override { return "LayoutElement"; }
};

// Places the active children in a row or a column: each takes its preferred length (its
// LayoutElement, a fitting group's contents, or its own size), flexible children share what is
// left, and the rest is aligned. Across the axis children are stretched to the inner size or
// centred. With fitContent the group's own length follows its children (lists of buttons).
class LayoutGroup : public Component {
  public:
    LayoutAxis axis = LayoutAxis::Horizontal;
    float spacing = 0.0f;
    Vec4 padding{0.0f};  // left, bottom, right, top
    LayoutAlign align = LayoutAlign::Start;
    bool stretchAcross = false;
    bool fitContent = false;

    const char* TypeName() const override { return "LayoutGroup"; }
};

}  // namespace engine::ui
