#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Texture;
struct Sprite;

enum class ImageType { Simple, Sliced, Filled };

// A picture in the element's rectangle: a named sprite (built-in shapes and icons, see
// SpriteLibrary) or a texture of its own (generated pictures), tinted by color. Sliced keeps the
// sprite's corners unscaled (panel backgrounds); Filled shows the left fillAmount of it.
// An image without either is a plain rectangle of its colour; one whose sprite name is not
// known (yet) draws nothing.
class Image : public Component {
  public:
    std::string sprite;
    std::shared_ptr<Texture> texture;
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    float fillAmount = 1.0f;
    // Scales the corners of a sliced image.
    float pixelsPerUnitMultiplier = 1.0f;
    // Whether a press on it belongs to the UI even where no button or slider is.
    bool raycastTarget = false;

    // The sprite drawn: the named one, the white one for an empty name, null for an unknown name.
    const Sprite* ResolvedSprite() const;

    const char* TypeName() const override { return "Image"; }
    void Dump(nlohmann::json& out) const override;

  private:
    friend class UiSystem;
    // The tint of the button or slider this image shows the state of.
    Color stateTint_ = Color::White();
};

}  // namespace engine::ui
