/*
 * Looks up an image's sprite by name in the shared library and writes the image's state as JSON,
 * where a texture without a name appears as generated.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Sprite.h"

namespace engine::ui {

const Sprite* Image::ResolvedSprite() const {
    SpriteLibrary& lib = SpriteLibrary::Get();
    if (sprite.empty()) return &lib.white();
    return lib.Find(sprite);
}

void Image::Dump(nlohmann::json& out) const {
    out["sprite"] = sprite;
    out["color"] = {color.r, color.g, color.b, color.a};
    if (texture) out["texture"] = texture->name().empty() ? "generated" : texture->name();
    if (type == ImageType::Filled) out["fillAmount"] = fillAmount;
}

}  // namespace engine::ui
