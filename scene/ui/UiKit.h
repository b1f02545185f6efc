#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/localization/Localization.h"

namespace auralume {

class MainController;

// The look of the interface and small builders for its pieces, shared by every panel of the
// scene so that they all look alike.
namespace uikit {

inline constexpr engine::Color kAccent{0.0f, 198.0f / 255.0f, 1.0f, 1.0f};
inline constexpr engine::Color kPanel{0.055f, 0.062f, 0.08f, 0.93f};
inline constexpr engine::Color kPanelRaised{0.11f, 0.12f, 0.15f, 0.95f};
inline constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 0.94f};
inline constexpr engine::Color kTextDim{1.0f, 1.0f, 1.0f, 0.62f};
inline constexpr engine::Color kTrack{1.0f, 1.0f, 1.0f, 0.16f};

// A new UI object with a rectangle.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name);
engine::ui::RectTransform& Rect(engine::GameObject& object);
// A fixed-size element whose pivot and anchor sit at the same fraction of the parent.
engine::ui::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor,
                                 engine::Vec2 position, engine::Vec2 size);
// Fills the parent with insets (left, bottom, right, top).
engine::ui::RectTransform& Fill(engine::GameObject& object, float left = 0, float bottom = 0,
                                float right = 0, float top = 0);
// Fixes the length a row or column gives the element (negative: keep its own).
void Preferred(engine::GameObject& object, float width, float height, float flexibleWidth = 0.0f);

engine::ui::Image& Background(engine::GameObject& object, engine::Color color,
                              const std::string& sprite = "ui_rounded");
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name,
                        const std::string& text, float size, engine::Color color = kText,
                        engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center);

// Marks the text for translation: it shows the key's text now and after every language change.
engine::ui::Text& Localized(engine::ui::Text& text, L_TAG tag);

enum class ButtonLook {
    Plain,    // an icon on a faint round backdrop that lights up under the pointer
    Primary,  // an icon on an accent-coloured circle
    Panel,    // a rounded rectangle with a caption
};
// A square button of the given size with an icon child named "Icon".
engine::ui::Button& IconButton(engine::GameObject& parent, const std::string& name,
                               const std::string& icon, float size,
                               ButtonLook look = ButtonLook::Plain);
engine::ui::Button& TextButton(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, engine::Vec2 size);
engine::ui::Image* IconOf(engine::ui::Button& button);
// The caption of a TextButton.
engine::ui::Text& CaptionOf(engine::ui::Button& button);
// The first object of that name under root (depth first), or null.
engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name);

// A horizontal slider with a track ("Background"), a fill ("Fill Area/Fill") and a round
// handle ("Handle Slide Area/Handle").
engine::ui::Slider& MakeSlider(engine::GameObject& parent, const std::string& name,
                               engine::Color fill = kAccent);

// Makes host a sideways-scrolling list: a "Viewport" inset from host's edges and, in it, a
// "Content" that starts at the left, spans the height and is sized by the layout the caller adds.
engine::ui::ScrollView& HorizontalScroll(engine::GameObject& host, float insetX, float insetY);

// An empty sub-panel: a rounded backdrop with a group, hidden until its opener shows it.
engine::GameObject& SubPanel(engine::GameObject& parent, const std::string& name,
                             const std::string& title);

// Binds a click to a controller operation: one line per button, so a subsystem that builds an
// operation later only swaps its NotBuiltYet for the operation.
void OnClick(engine::ui::Button& button, MainController& controller,
             void (MainController::*operation)());
void OnClick(engine::ui::Button& button, std::function<void()> action);
std::function<void()> NotBuiltYet(const std::string& operation);

}  // namespace uikit
}  // namespace auralume
