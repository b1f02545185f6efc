/*
 * Keeps the language panel in step with the language in use. UpdateLanguageState hands the store
 * and device language to Localization, then refreshes the label, the title and the button
 * highlight. Picking a language stores it, runs that refresh, and then has the other subscribed
 * texts rewritten.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

// Returns the first direct child's text component; deeper descendants are not searched.
engine::ui::Text* NameTextOf(engine::ui::Button* button) {
    if (!button) return nullptr;
    for (const auto& child : button->gameObject().children())
        if (auto* text = child->GetComponent<engine::ui::Text>()) return text;
    return nullptr;
}

}  // namespace

int MainController::DisplayedLanguageIndex() {
    const int stored = settings().Language();
    // A stored index is returned unchecked, so the caller tests its range before using it on the
    // buttons.
    if (stored != -1) return stored;
    return LanguageIndexFromCode(services().platform.deviceLanguage);
}

void MainController::UpdateLanguageState() {
    // Lookups read the chosen language from the file preferences on every call.
    Localization::SetStore(&services().filePrefs);
    Localization::SetDeviceLanguage(LanguageIndexFromCode(services().platform.deviceLanguage));
    // Looked up after the store and device language are set, since both decide the table.
    services().platform.settingsNotKeptText =
        Localization::GetString(L_TAG::L_TAG_SETTINGS_NOT_KEPT);
    const int idx = DisplayedLanguageIndex();
    engine::ui::Text* name = idx >= 0 && idx < static_cast<int>(_LanguageButtons.size())
                                 ? NameTextOf(_LanguageButtons[static_cast<size_t>(idx)])
                                 : nullptr;
    for (engine::ui::Text* display : {_LanguageDisplay, _LanguagePanelTitle})
        if (display)
            display->text = Localization::GetStringSubscribed(L_TAG::L_TAG_LANGUAGE, display, "",
                                                              name ? name->text : "");
    // The button's position is its language index; the others' images turn fully transparent.
    for (size_t i = 0; i < _LanguageButtons.size(); ++i) {
        engine::ui::Button* button = _LanguageButtons[i];
        auto* image = button ? button->gameObject().GetComponent<engine::ui::Image>() : nullptr;
        if (image)
            image->color = static_cast<int>(i) == idx ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                                      : engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void MainController::BtnClicked_InfoLanguage() {
    if (!_Panel_Info_Language) return;
    _Panel_Info_Language->SetActive(!_Panel_Info_Language->activeSelf());
}

void MainController::BtnClicked_InfoLanguageSelection(int pId) {
    // Stored first, because the refresh reads the choice back.
    settings().SetLanguage(pId);
    UpdateLanguageState();
    Localization::NotifyLanguageShizzle();
    SortLibraryForLanguage();
}

void MainController::BtnClicked_InfoLanguageHelpTranslate() {
    OpenWebPage(_Url_Contact);
}

}  // namespace auralume
