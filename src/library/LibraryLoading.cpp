#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/library/MP3List.h"
#include "src/library/MinMaxSlider.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

constexpr float kLoadingDotInterval = 0.25f;
constexpr const char* kLoadingDots[] = {".  ", ".. ", "..."};
// The sequence that starts a scan asked for within the first frame.
const std::string kScanAfterFirstFrame = "DeferredScan";

void SetShown(engine::ui::Text* text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

}  // namespace

void MainController::LoadAllMP3Files() {
    // The stored size limits apply to the very first scan too; taking them only later (as the
    // start-up order would) lets a scan started in the same frame run with the built-in ones.
    _MinFileSize = settings().MinFileSize();
    _MaxFileSize = settings().MaxFileSize();
    if (LoadMP3ListFromPreferences() > 0) {
        _FilesLoaded = true;
        StartSequence("WaitForFilesLoaded", WaitForFilesLoaded());
        StartSequence("WaitForBackgroundMP3ListRefresh", WaitForBackgroundMP3ListRefresh());
    } else {
        RefreshMP3List();
    }
}

void MainController::RefreshMP3List() {
    StopLibraryScan();
    RefreshMP3Paths();
    _FilenameResults.Clear();
    _StartedLoading = true;
    _HasSDCard = false;
    _FilesLoaded = false;
    StartSequence("WaitForFilesLoaded", WaitForFilesLoaded());
    StartLibraryScan();
}

void MainController::StopLibraryScan() {
    StopSequence(kScanAfterFirstFrame);
    _LoadFileThread.Stop();
}

std::string MainController::CollationLanguage() {
    // While no language is chosen the list sorts as the desktop's language does, whichever
    // language that is.
    const int stored = settings().Language();
    return stored == -1 ? services().platform.deviceLanguage : LanguageCode(stored);
}

void MainController::StartLibraryScan() {
    // A scan of a large home folder takes a third of two cores; the first frame is drawn first.
    if (scene().time().frameCount <= 1) {
        StartSequence(kScanAfterFirstFrame, StartLibraryScanAfterFirstFrame());
        return;
    }
    if (!libraryCollation_) {
        libraryCollationLanguage_ = CollationLanguage();
        libraryCollation_ = std::make_shared<NameCollation>(libraryCollationLanguage_);
    }
    // The worker keeps the collation it started with, even if the language changes meanwhile.
    scanCollation_ = libraryCollation_;
    ScanRequest request{tryDirectories, {_MinFileSize, _MaxFileSize}};
    _LoadFileThread.Start([this, request = std::move(request),
                           collation = scanCollation_](const std::atomic<bool>& stop) {
        LoadAllMP3s(request, _FilenameResults, *collation, _HasSDCard, _FilesLoaded, stop);
    });
}

engine::Sequence MainController::StartLibraryScanAfterFirstFrame() {
    co_await engine::NextFrame{};
    StartLibraryScan();
}

void MainController::SortLibraryForLanguage() {
    const std::string language = CollationLanguage();
    if (libraryCollation_ && language == libraryCollationLanguage_) return;
    libraryCollationLanguage_ = language;
    libraryCollation_ = std::make_shared<NameCollation>(language);
    // Only the writing thread may sort: a running scan is sorted again when it ends.
    if (IsLibraryScanRunning()) return;
    _FilenameResults.Sort(*libraryCollation_);
    ShowLibraryInList();
}

engine::Sequence MainController::WaitForBackgroundMP3ListRefresh() {
    StopLibraryScan();
    RefreshMP3Paths();
    _HasSDCard = false;
    _FilesLoaded = false;
    _StartedLoading = true;
    StartLibraryScan();
    while (!_FilesLoaded) co_await engine::NextFrame{};
    StartSequence("WaitForFilesLoaded", WaitForFilesLoaded());
}

engine::Sequence MainController::WaitForFilesLoaded() {
    SetShown(_TryBrowsingText, false);
    const std::string loading = Localization::GetString(L_TAG::L_TAG_LOADING);
    int dots = 0;
    float timer = 0.0f;
    while (true) {
        if (_FilesLoaded) {
            if (_LoadingFilesText) _LoadingFilesText->text.clear();
            SetShown(_TryBrowsingText, false);
            if (_FilenameResults.Empty()) {
                if (_LoadingFilesText)
                    _LoadingFilesText->text = Localization::GetStringSubscribed(
                        L_TAG::L_TAG_NO_MP3_FILES_FOUND, _LoadingFilesText, "", "");
                SetShown(_TryBrowsingText, _HasSDCard);
            } else {
                if (scanCollation_ != libraryCollation_) _FilenameResults.Sort(*libraryCollation_);
                // Stored first: the list hides only songs it finds stored, so showing a refreshed
                // list before saving it showed the user's hidden songs again.
                SaveMP3ListToPreferences();
                ShowLibraryInList();
            }
            co_return;
        }
        timer += scene().time().deltaTime;
        if (timer >= kLoadingDotInterval) {
            timer -= kLoadingDotInterval;
            if (_LoadingFilesText) _LoadingFilesText->text = loading + kLoadingDots[dots];
            dots = (dots + 1) % 3;
        }
        co_await engine::NextFrame{};
    }
}

void MainController::ShowLibraryInList() {
    if (_MP3ListManager) _MP3ListManager->UpdateList(_FilenameResults.Snapshot());
}

void MainController::BtnClicked_MP3List_Refresh() {
    if (_MP3_Panel_MinMaxSlider) {
        const engine::Vec2 bytes = _MP3_Panel_MinMaxSlider->GetValues();
        _MinFileSize = static_cast<int>(std::floor(bytes.x));
        _MaxFileSize = static_cast<int>(std::floor(bytes.y));
    }
    settings().SetMinFileSize(_MinFileSize);
    settings().SetMaxFileSize(_MaxFileSize);
    if (_Panel_MP3List_Settings) _Panel_MP3List_Settings->SetActive(false);
    ClearMP3ListFromPreferences();
    RefreshMP3List();
}

}  // namespace auralume
