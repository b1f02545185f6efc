#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace auralume {

// A test bench for snapping a scroll view to an entry: fills the view with `_NumButtons`
// entries named "Theme 0", "Theme 1", …; the S key snaps to `Id`, keys 1 to 9 to entries 0 to 8.
class ScrollRectTester : public engine::Component {
  public:
    engine::ui::ScrollView* _ScrollRect = nullptr;
    engine::Template _ButtonTemplate;
    std::vector<engine::GameObject*> _AllButtons;
    int _NumButtons = 30;
    int Id = 0;

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "ScrollRectTester"; }

    // Entry 0 at the top, entry _NumButtons − 7 at the bottom end of the range.
    void SnapToId(int pId);
    void UpdateScrollValue(engine::Vec2 pValue);

  private:
    engine::Sequence FillSequence();
};

}  // namespace auralume
