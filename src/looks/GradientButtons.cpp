/*
 * Builds the list of gradient buttons and keeps their pictures, selection borders and slide
 * toggles in step with the presets and the settings. A gradient's id is its index in the presets,
 * the pictures and the button list alike, and it also forms its sprite name. During the build, a
 * customizable gradient first gets its stored colours, then its picture is painted, registered
 * under that name and shown on its button. Later clicks come back through the listeners bound
 * here, each carrying its id.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "src/core/MainController.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/GradientEntryButtonNew.h"
#include "src/looks/GradientPicture.h"

namespace auralume {

namespace {
constexpr engine::Color kSelectedTint{0.0f, 205.0f / 255.0f, 0.0f, 1.0f};
constexpr engine::Color kAccent{0.0f, 198.0f / 255.0f, 1.0f, 1.0f};
}  // namespace

void MainController::InitializeColorPicker() {
    if (_ColorPicker) _ColorPicker->Initialize(this);
}

std::string MainController::GradientSpriteName(int pId) const {
    return "gradient_" + std::to_string(pId);
}

void MainController::SetGradientPicture(int pId, std::shared_ptr<engine::Image> picture) {
    if (pId < 0 || !picture) return;
    const size_t i = static_cast<size_t>(pId);
    // The list grows as far as the id needs and is not shrunk, so index and gradient id stay
    // equal; ids skipped on the way hold null pictures.
    if (_GradientPictures.size() <= i) _GradientPictures.resize(i + 1);
    // The new picture takes the gradient's sprite name; the one shown before goes with it.
    engine::ui::SpriteLibrary::Get().RegisterPicture(GradientSpriteName(pId), picture->width,
                                                     picture->height, picture->rgba.data());
    // The move empties the parameter, so it has to follow the registration, which still reads the
    // size and pixels through it.
    _GradientPictures[i] = std::move(picture);
    if (i < _GradientImages.size() && _GradientImages[i]->_GradientImage)
        _GradientImages[i]->_GradientImage->sprite = GradientSpriteName(pId);
}

void MainController::ShowGradientOnColorButton(int pId) {
    if (!_Btn_Settings_Color) return;
    engine::GameObject* child = _Btn_Settings_Color->gameObject().Find("Image");
    if (auto* image = child ? child->GetComponent<engine::ui::Image>() : nullptr)
        image->sprite = GradientSpriteName(pId);
}

void MainController::SaveCustomGradient(const std::vector<engine::Color>& pColors,
                                        int pGradientId) {
    // Alpha is not stored, and stored colours past the end of pColors stay as they were. Each
    // channel is rounded to a byte: 0.25 becomes 63.75, is saved as 64 and reads back as 64 / 255,
    // about 0.251.
    for (size_t i = 0; i < pColors.size(); ++i)
        settings().SetGradientColor(
            pGradientId, static_cast<int>(i),
            {ColorChannelToByte(pColors[i].r), ColorChannelToByte(pColors[i].g),
             ColorChannelToByte(pColors[i].b)});
}

// Returns pCount fully opaque colours, or an empty list when the count is zero or negative. The
// caller has to know the count, since it is not read from the settings.
std::vector<engine::Color> MainController::GetCustomGradient(int pGradientId, int pCount) {
    std::vector<engine::Color> colors;
    for (int i = 0; i < pCount; ++i) {
        const RgbBytes b = settings().GradientColor(pGradientId, i);
        colors.emplace_back(ColorByteToChannel(b.r), ColorByteToChannel(b.g),
                            ColorByteToChannel(b.b), 1.0f);
    }
    return colors;
}

void MainController::BuildGradientButtons() {
    if (!_GradientButtonTemplate) {
        engine::Log::Error("no gradient button template in the scene");
        return;
    }
    for (size_t g = 0; g < _GradientPresets.size(); ++g) {
        const int id = static_cast<int>(g);
        // A gradient without an entry in the table counts as having no editable colours, so it
        // gets no wrench and keeps its preset keys.
        const int n =
            g < _GradientCustomizationButtons.size() ? _GradientCustomizationButtons[g] : 0;
        engine::GameObject& o = scene().Instantiate(_GradientButtonTemplate, _GradientListContent);
        o.SetName("Gradient" + std::to_string(id));
        auto* widget = o.GetComponent<GradientEntryButtonNew>();
        if (!widget) {
            // Later copies would come from the same template and lack the widget too, so the build
            // stops here; buttons made in earlier passes remain.
            engine::Log::Error("the gradient button template has no GradientEntryButtonNew");
            scene().Destroy(o);
            return;
        }
        if (widget->_MainButton)
            widget->_MainButton->AddListener([this, id] { BtnClicked_Gradient(id); });
        if (widget->_ToggleSlideButton)
            widget->_ToggleSlideButton->AddListener([this, id] { BtnClicked_Slide_Gradient(id); });
        if (n >= 1) {
            if (_WrenchIconTemplate) {
                engine::GameObject& wrench = scene().Instantiate(_WrenchIconTemplate, &o);
                wrench.transform().localPosition = {45.0f, -20.0f, 0.0f};
                wrench.transform().localScale = engine::Vec3(1.0f);
            }
            // The stored colours have to be in the preset before the painting below, or the button
            // would show the preset's own colours.
            _GradientPresets[g].SetColorKeys(CustomGradientKeys(GetCustomGradient(id, n)));
        }
        // This must come before SetGradientPicture, which finds the button by its index in this
        // list; added afterwards, the button would miss its sprite name.
        _GradientImages.push_back(widget);
        auto picture = std::make_shared<engine::Image>();
        PaintGradientPicture(_GradientPresets[g], *picture);
        SetGradientPicture(id, std::move(picture));
        if (id == 1 && _ColorOverride_Retro_GradientImage)
            _ColorOverride_Retro_GradientImage->sprite = GradientSpriteName(id);
    }
    UpdateGradientSlideButtons();
}

void MainController::BtnClicked_Slide_Gradient(int pButtonId) {
    if (pButtonId < 0 || pButtonId >= static_cast<int>(_GradientImages.size())) return;
    const bool on = settings().GradientSlide(pButtonId);
    int flagged = 0;
    for (size_t i = 0; i < _GradientImages.size(); ++i)
        if (settings().GradientSlide(static_cast<int>(i))) ++flagged;
    // The last flagged gradient cannot be switched off: with one flag set, a click on that
    // gradient ends here. Switching one on is not held back by the count.
    if (on && flagged < 2) return;
    GradientEntryButtonNew* widget = _GradientImages[static_cast<size_t>(pButtonId)];
    if (widget->_ToggleSlideSprite)
        widget->_ToggleSlideSprite->sprite =
            on ? widget->_ToggleSlideButton_Inactive : widget->_ToggleSlideButton_Active;
    settings().SetGradientSlide(pButtonId, !on);
}

void MainController::UpdateGradientSlideButtons() {
    for (size_t i = 0; i < _GradientImages.size(); ++i) {
        GradientEntryButtonNew* widget = _GradientImages[i];
        if (!widget->_ToggleSlideSprite) continue;
        widget->_ToggleSlideSprite->sprite = settings().GradientSlide(static_cast<int>(i))
                                                 ? widget->_ToggleSlideButton_Active
                                                 : widget->_ToggleSlideButton_Inactive;
    }
}

// An id that matches no button, such as a negative one, leaves every border in the accent colour.
void MainController::UpdateGradientButtonsSelectedState() {
    for (size_t i = 0; i < _GradientImages.size(); ++i)
        if (engine::ui::Image* border = _GradientImages[i]->_BorderImage)
            border->color = static_cast<int>(i) == _CurrentGradientId ? kSelectedTint : kAccent;
}

}  // namespace auralume
