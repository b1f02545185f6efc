#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace auralume {

// The two-handle file-size filter of the song list settings. The handles are independent:
// nothing keeps the lower value below the upper one.
class MinMaxSlider : public engine::Component {
  public:
    static constexpr float kBigFileBytes = 20000000.0f;

    engine::GameObject* _Fill = nullptr;
    engine::ui::Text* _TextDisplay = nullptr;
    engine::ui::Slider* _MinSlider = nullptr;
    engine::ui::Slider* _MaxSlider = nullptr;
    float _Min = 0.0f;
    float _Max = 1.0f;
    engine::GameObject* _BigFileWarning = nullptr;
    engine::Vec2 _MinData{0.0f};
    engine::Vec2 _MaxData{0.0f};
    engine::Vec2 _MinDataSize{0.0f, 50000000.0f};
    engine::Vec2 _MaxDataSize{0.0f, 50000000.0f};
    // The fill's insets as last laid out: left and bottom, then right and top.
    engine::Vec2 fillOffsetMin{0.0f};
    engine::Vec2 fillOffsetMax{0.0f};

    void Start() override { UpdateMainSlider(); }
    void UpdateMainSlider();
    void SetMinValue(float v);
    void SetMaxValue(float v);
    // Lower, then upper bytes.
    engine::Vec2 GetValues() const;
    void SetValues(int lower, int upper);
    static std::string GetSizeString(float bytes);

    const char* TypeName() const override { return "MinMaxSlider"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace auralume
