/*
 * Opens and closes the info and rating panels and leads from their buttons to web pages. Opening
 * the info panel first clears away the other panels and lists, so it stands alone on the screen.
 * The link buttons all go through OpenWebPage, the one place where a failed launch is logged and
 * told to the user.
 */
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/PanelVisibility.h"

namespace auralume {

using panels::SetActive;

void MainController::BtnClicked_Info() {
    // The same button closes an open panel, and returns before the other panels are touched.
    if (panels::IsShown(_Panel_Info)) {
        SetActive(_Panel_Info, false);
        return;
    }
    SetActive(_Panel_GiveRating, false);
    SetActive(_Panel_Info_Language, false);
    SetActive(_Panel_Info, true);
    SetActive(_ScrollView_Themes, false);
    SetActive(_ScrollView_Presets, false);
    SetActive(_Panel_Color, false);
    SetActive(_Panel_Configuration, false);
    SetActive(_MP3List, false);
    // The song list's settings open from the list itself and close with it.
    SetActive(_Panel_MP3List_Settings, false);
    SetActive(_ColorPicker, false);
    for (engine::ui::Button* b : _ColorPickerColorButtons) SetActive(b, false);
    if (_Panel_Info)
        StartSequence(
            AnimateCanvasGroup(_Panel_Info, engine::Vec3(0.8f), engine::Vec3(1.0f), 1.0f));
}

void MainController::BtnClicked_InfoPanel_Exit() {
    SetActive(_Panel_Info, false);
}

void MainController::BtnClicked_InfoPanel_GoToWebsite() {
    OpenWebPage(_Url_Website);
}

void MainController::BtnClicked_InfoPanel_GoToFacebook() {
    OpenWebPage(_Url_Facebook);
}

void MainController::BtnClicked_InfoPanel_GiveFeedback() {
    OpenWebPage(_Url_Store);
}

void MainController::BtnClicked_InfoPanel_Privacy() {
    OpenWebPage(_Url_Privacy);
}

void MainController::BtnClicked_InfoPanel_QuitApplication() {
    services().platform.Quit();
}

void MainController::BtnClicked_GiveRating_Exit() {
    services().platform.usage.Send("give rating - exit");
    SetActive(_Panel_GiveRating, false);
}

// Reports the choice before opening the store page and leaves the rating panel open; the exit
// button is what closes it.
void MainController::Btn_Clicked_GiveRating_Rate() {
    services().platform.usage.Send("give rating - rate");
    OpenWebPage(_Url_Store);
}

// On failure the technical reason goes to the log only, while the user sees a short localized
// message.
void MainController::OpenWebPage(const std::string& pUrl) {
    std::string error;
    if (services().platform.webPages.Open(pUrl, error)) {
        engine::Log::Info("opened " + pUrl);
        return;
    }
    engine::Log::Error("web page: " + error);
    MyMakeToast(Localization::GetString(L_TAG::L_TAG_NO_WEB_BROWSER));
}

}  // namespace auralume
