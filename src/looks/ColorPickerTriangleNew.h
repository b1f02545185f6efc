#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

namespace auralume {

class MainController;

// The colour editor of the custom gradients: one working colour at a time on three R/G/B sliders.
// Every change rebuilds the gradient, repaints its picture and stores the colours at once.
class ColorPickerTriangleNew : public engine::Component {
  public:
    static constexpr int kMaxColors = 6;

    MainController* _MainControllerReference = nullptr;
    int _GradientIndex = -1;
    int _GradientNumColors = 0;
    int _GradientXResolution = 128;
    std::array<engine::Color, kMaxColors> _GradientColors{
        engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 1, 0, 1),
        engine::Color(0, 1, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 1, 0, 1)};
    int _GradientEditColorIndex = 0;
    // One picture per edited gradient, kept for reuse.
    std::map<int, std::shared_ptr<engine::Image>> _GradientPreviewTex;
    engine::ui::Image* _GradientPreviewImage = nullptr;
    engine::ui::Image* _ColorPreviewImage = nullptr;
    engine::ui::Slider* _Slider_R = nullptr;
    engine::ui::Slider* _Slider_G = nullptr;
    engine::ui::Slider* _Slider_B = nullptr;

    void Initialize(MainController* pMainController);
    void SetGradientColors(int pId, const std::vector<engine::Color>& pColors);
    void SetGradientEditId(int pId);
    void SliderValueChanged_R(float pValue);
    void SliderValueChanged_G(float pValue);
    void SliderValueChanged_B(float pValue);
    void SetNewColor(engine::Color NewColor);
    void UpdateSliderValues();
    void UpdatePreviewGradient(int pNumColors);

    // Routes the three sliders' user changes to the handlers; called once by the scene.
    void BindSliders();

    const char* TypeName() const override { return "ColorPickerTriangleNew"; }
    void Dump(nlohmann::json& out) const override;

  private:
    engine::Color& EditedColor();
};

}  // namespace auralume
