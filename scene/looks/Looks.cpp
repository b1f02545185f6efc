#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "scene/SceneParts.h"
#include "scene/looks/GradientPresets.h"
#include "scene/looks/LooksParts.h"
#include "src/looks/ColorPickerTriangleNew.h"

namespace auralume {

engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

engine::ui::Button& BarButton(SceneContext& context, const std::string& name) {
    engine::GameObject* bar = context.controller._Panel_UI;
    engine::GameObject* existing = bar ? FindDescendant(*bar, name) : nullptr;
    if (existing)
        if (auto* button = existing->GetComponent<engine::ui::Button>()) {
            // The bar's placeholder action gives way to the real one.
            button->RemoveAllListeners();
            return *button;
        }
    engine::GameObject& o = context.engine.scene().CreateObject(name, bar ? bar : &context.canvas);
    o.AddComponent<engine::ui::Image>();
    return o.AddComponent<engine::ui::Button>();
}

engine::GameObject& HiddenPanel(engine::Scene& scene, engine::GameObject& parent,
                                const std::string& name) {
    engine::GameObject* existing = parent.Find(name);
    engine::GameObject& o = existing ? *existing : scene.CreateObject(name, &parent);
    if (!o.GetComponent<engine::ui::CanvasGroup>()) o.AddComponent<engine::ui::CanvasGroup>();
    o.SetActive(false);
    return o;
}

void BuildLooks(SceneContext& context) {
    MainController& c = context.controller;
    c._AllVisualizers = context.kinds;
    // The reduction squares the played samples and weights them by their place in the buffer;
    // this gain lets a song at a usual loudness fill the middle bars about halfway.
    c._Param2 = 3.0f;
    AddGradientPresets(c);
    // The glow a visualizer's slider has not yet replaced: soft, the brightest colours only.
    if (c._PP_Volume) c._PP_Volume->bloom = {.active = true, .intensity = 4.0f, .threshold = 0.8f};
    BuildThemeLists(context);
    BuildColorPanel(context);
    BuildLooksSettings(context);
    // Opening the song list closes the looks' panels.
    for (engine::GameObject* panel :
         {&c._ScrollView_Themes->gameObject(), &c._ScrollView_Presets->gameObject(), c._Panel_Color,
          &c._ColorPicker->gameObject(), c._Panel_Configuration})
        c._PanelsClosedBySongList.push_back(panel);
    for (engine::ui::Button* b : c._ColorPickerColorButtons)
        c._PanelsClosedBySongList.push_back(&b->gameObject());
}

}  // namespace auralume
