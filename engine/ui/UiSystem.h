#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toasts.h"
#include "engine/ui/UiRect.h"

namespace engine {
class GameObject;
class Input;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Image;
class LayoutGroup;
class ListView;
class RectTransform;
class ScrollView;
class Selectable;
class Slider;
class Text;
class Button;

// Runs the UI of a scene, none of it needing a display: lays out every canvas for the screen,
// routes the pointer (a press on a button, slider, list or blocking panel is the UI's and is
// claimed from the app; any other press reaches the app), steps tints, scrolling and toasts,
// and builds the draw list that the renderer draws over the 3D view.
class UiSystem {
  public:
    // How far (pixels) a press may move before it becomes a drag of the list under it.
    static constexpr float kDragThreshold = 10.0f;

    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // null: the default placement (centred, 100 x 100)
        Image* image = nullptr;
        Text* text = nullptr;
        Selectable* selectable = nullptr;
        ScrollView* scroll = nullptr;
        UiRect local;   // own rectangle, own units, pivot at the origin
        UiRect bounds;  // on the screen, pixels
        Mat4 toScreen{1.0f};
        float alpha = 1.0f;
        float pixelsPerUnit = 1.0f;  // the canvas scale (text is rasterized for it)
        int clip = -1;               // index into clips: what clips this node
        int childClip = -1;          // what clips its children (a viewport adds its own rectangle)
        int parent = -1;
        bool blocks = true;   // no enclosing group lets presses through
        bool target = false;  // takes presses
    };

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 screenSize() const { return screen_; }

    void Layout(Scene& scene);
    void ProcessInput(Input& input, float deltaTime);
    void Update(float deltaTime);
    const DrawList& BuildDrawList();
    const DrawList& drawList() const { return drawList_; }

    Toasts& toasts() { return toasts_; }
    const Toasts& toasts() const { return toasts_; }

    // The element that would take a press at the pixel, or null (the press is the app's).
    GameObject* HitTest(Vec2 pixel) const;
    // The last layout's node of an object (null when not laid out: inactive or not on a
    // canvas).
    const Node* FindNode(const GameObject& object) const;
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<UiRect>& clips() const { return clips_; }
    // The screen point at a fraction of an element's rectangle (0.5, 0.5: its centre).
    std::optional<Vec2> ScreenPoint(const GameObject& object, Vec2 fraction = Vec2(0.5f)) const;

    void Dump(nlohmann::json& out) const;

  private:
    struct Press;
    struct NodeParts;
    // Layout (UiLayout.cpp).
    void VisitCanvas(GameObject& root);
    void Visit(GameObject& object, int parent, const UiRect* driven);
    static void FindParts(GameObject& object, Node& n, NodeParts& parts);
    static void PlaceNode(GameObject& object, Node& n, const Node& parent, const UiRect* driven);
    void LayoutChildren(GameObject& object, int index, const LayoutGroup& group);
    Vec2 PreferredSize(GameObject& object) const;
    int HitIndex(Vec2 pixel) const;
    int NodeIndex(const GameObject* object) const;
    // The pointer (UiInput.cpp).
    void UpdateHover(Vec2 pos);
    void BeginPress(Input& input, Vec2 pos);
    void MovePress(Vec2 pos, float deltaTime);
    void EndPress(Vec2 pos);
    void RouteWheel(Input& input, Vec2 pos);
    void DragScroll(Vec2 screenDelta, float deltaTime);
    void DragSlider(Slider& slider, Vec2 pixel);
    // The draw list (UiDrawList.cpp).
    void EmitImage(const Node& node, const Image& image);
    void EmitText(const Node& node, const Text& text);
    void EmitRect(const Node& node, const UiRect& local, const UiRect& uv, const Texture* texture,
                  const Color& color, bool font, float shear = 0.0f, bool snap = false);
    void EmitToast();

    Vec2 screen_{1280.0f, 720.0f};
    std::vector<Node> nodes_;
    std::vector<UiRect> clips_;
    std::vector<GameObject*> canvasScratch_;
    struct GroupEntry {
        GameObject* child;
        Vec2 size;
        float flex;
    };
    std::vector<GroupEntry> groupEntries_;
    std::vector<GameObject*> walkScratch_;
    DrawList drawList_;
    Toasts toasts_;
    TextLayoutResult toastLayout_;
    std::unique_ptr<Press> press_;
    float currentPpu_ = 1.0f;
};

}  // namespace engine::ui
