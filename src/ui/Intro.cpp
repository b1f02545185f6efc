/*
 * Runs the start of the app as one long coroutine: a title scene, on a first launch an offer of a
 * music demo with a tour of the buttons, and a final part that hands over to normal use. The
 * choice buttons only store a number, which the coroutine waits for. Captions, fades and pop-ins
 * run as sequences beside it, while its own timeline decides when the pictures change. The final
 * part runs even when the intro is skipped, and it restores the sensitivity, the interface and,
 * where needed, the theme.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"
#include "src/toolkit/EaseType.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The demo of a song choice: its waits are tuned to the song's tempo, so that every cut lands
// on a downbeat.
struct DemoChoice {
    const char* usageEvent;
    int sampleSong;  // -1: skip the demo
    float initialWait;
    float stepTime;
    float captionSpeed;
    float sensitivity;
};
// Indexed by _FirstBootChoice, so the order must match the numbers set by the three choice
// buttons. Times are in seconds; captionSpeed is the share of the caption's run done per second.
constexpr std::array<DemoChoice, 3> kDemoChoices = {{
    {"firstboot - dubstep", 2, 10.65f, 3.296f, 0.16f, 0.5f},
    {"firstboot - relaxing", 4, 12.25f, 3.2f, 0.12f, 0.4f},
    {"firstboot - skip", -1, 0.0f, 0.0f, 0.0f, 0.0f},
}};

// Also the time between starting a cut's fade and changing the picture behind it.
constexpr float kCutLength = 0.1f;
constexpr float kCutDarkTime = 0.01f;

// One picture of the demo: a theme (visualizer, preset, combined index) and the gradient
// chosen with it (-1: keep), in the order they are made.
struct DemoStep {
    int visualizer, preset, combined;
    int gradientBefore;  // chosen before the theme
    int gradientAfter;   // chosen after it
};
// The third number is passed on as the index StepTheme uses for _AllThemeData, so these rows must
// follow any reordering of that list.
constexpr std::array<DemoStep, 5> kDemoSteps = {{
    {1, 1, 3, -1, 0},
    {1, 2, 4, -1, 1},
    {2, 0, 5, 4, -1},
    {2, 1, 6, -1, -1},
    {3, 1, 8, -1, -1},
}};
// Each gradient stays for one stepTime of the chosen song.
constexpr std::array<int, 4> kDemoGradients = {2, 1, 4, 5};

struct TourStop {
    engine::Vec2 position;  // above the button, in the main canvas's units
    // Share of the stop done per second: 0.2 lasts 5 seconds, 0.33 about 3.
    float speed;
    L_TAG label;
};
constexpr std::array<TourStop, 4> kTourStops = {{
    {{-310.0f, 70.0f}, 0.2f, L_TAG::L_TAG_CHOOSE_COLOR_HERE},
    {{-235.0f, 70.0f}, 0.33f, L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE},
    {{-170.0f, 70.0f}, 0.33f, L_TAG::L_TAG_VARIOUS_SETTINGS},
    {{0.0f, 70.0f}, 0.33f, L_TAG::L_TAG_MUSIC_SELECTION},
}};

// Turns "a<br>b" into two lines. The search resumes 4 characters on, the length of the tag, and
// the last append copies the rest, or the whole text if it has no tag. Other spellings such as
// "<br/>" stay as they are.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    size_t from = 0;
    for (size_t pos; (pos = text.find("<br>", from)) != std::string::npos; from = pos + 4) {
        out.append(text, from, pos - from);
        out += '\n';
    }
    out.append(text, from, std::string::npos);
    return out;
}

void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

engine::ui::CanvasGroup* GroupOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

// Where the arrow stands for a stop: above the stop's button once the interface has laid it
// out (in the canvas's units from its lower left corner), else the stop's fixed place from the
// bottom centre.
// Keeps the arrow's label on the screen: the label slides along while the arrow stays above its
// button.
void KeepLabelOnScreen(engine::GameObject& arrow, engine::ui::Text* label) {
    // The label's parent is the box that gets moved. The arrow must be a direct child of the
    // canvas for its width to be found; if a part is missing, nothing moves.
    engine::GameObject* box = label ? label->gameObject().parent() : nullptr;
    auto* boxRect = box ? box->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* arrowRect = arrow.GetComponent<engine::ui::RectTransform>();
    engine::GameObject* canvasObject = arrow.parent();
    auto* canvas = canvasObject ? canvasObject->GetComponent<engine::ui::Canvas>() : nullptr;
    if (!boxRect || !arrowRect || !canvas) return;
    constexpr float kMargin = 10.0f;
    const float half = boxRect->sizeDelta.x * 0.5f;
    const float x = arrowRect->anchoredPosition.x;
    const float width = canvas->size().x;
    // On a canvas 800 wide, a box of 200 may have its centre from 110 to 690. An arrow at 90 gives
    // a centre of 110, so the box shifts by 20. A box too wide for the canvas is centred instead,
    // which also keeps std::clamp from getting a lower bound above its upper one.
    const float centre = half * 2.0f + 2.0f * kMargin > width
                             ? width * 0.5f
                             : std::clamp(x, half + kMargin, width - half - kMargin);
    boxRect->anchoredPosition.x = centre - x;
}

engine::Vec2 ArrowPosition(engine::GameObject& arrow, engine::GameObject* target,
                           const TourStop& stop) {
    engine::GameObject* canvasObject = arrow.parent();
    auto* canvas = canvasObject ? canvasObject->GetComponent<engine::ui::Canvas>() : nullptr;
    const engine::Vec2 size = canvas ? canvas->size() : engine::Vec2(0.0f);
    // Fixed stops count from the bottom centre, so half the width is added: -310 on a canvas 800
    // wide becomes 90.
    engine::Vec2 position = stop.position + engine::Vec2(size.x * 0.5f, 0.0f);
    auto* rect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    // An empty rectangle means the button has no layout yet. The scale test guards the division
    // below.
    if (canvas && rect && !rect->screenRect().empty() && canvas->scaleFactor() > 0.0f) {
        const engine::ui::UiRect& r = rect->screenRect();
        // Screen units become canvas units, plus a gap of 6. At scale 2, a button centred at x 300
        // with its top at 80 puts the arrow at (150, 46).
        position = {r.center().x / canvas->scaleFactor(), r.max.y / canvas->scaleFactor() + 6.0f};
    }
    return position;
}

}  // namespace

void MainController::BtnClicked_FirstBootChoice1() {
    _FirstBootChoice = 0;
}
void MainController::BtnClicked_FirstBootChoice2() {
    _FirstBootChoice = 1;
}
void MainController::BtnClicked_FirstBootSkip() {
    _FirstBootChoice = 2;
}

void MainController::StartIntroSequence(bool pFirstStart) {
    engine::Log::Info(pFirstStart ? "intro: first start" : "intro: returning user");
    StartSequence("IntroAnimationSequence", IntroAnimationSequence(pFirstStart));
}

// The text is taken by value because the coroutine may outlive the caller's string; a reference
// could dangle after the first wait.
engine::Sequence MainController::ShowFirstBootInfoText(std::string pText, float pSpeed) {
    if (!_FirstBootInfoText) co_return;
    _FirstBootInfoText->text = std::move(pText);
    engine::Transform& t = _FirstBootInfoText->transform();
    float p = 0.0f;
    while (true) {
        // Progress is capped at 1 and tested only after drawing, so the last pass writes the final
        // scale and an alpha of about zero. At speed 0.16 the caption takes 6.25 seconds and is
        // fully opaque halfway.
        p = std::min(p + pSpeed * scene().time().deltaTime, 1.0f);
        t.localScale = engine::Vec3(0.7f + 0.3f * engine::Clamp01(EaseType::easeOutSine(p)));
        if (_FirstBootInfoTextGroup) _FirstBootInfoTextGroup->alpha = std::sin(kPi * p);
        if (p >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Sequence MainController::IntroAnimationSequence(bool pIsFirstBoot) {
    // Waits run on one timeline from here, so a series of them does not drift by a frame each:
    // the demo's cuts stay on the song's beats.
    double at = scene().time().time;
    // Each wait counts from the planned end of the one before, not from the frame that noticed it.
    // Two waits of 1 second from time 10 end at 11 and 12, even if the first is seen at 11.01. The
    // deadline is copied into the condition because later calls move the shared variable; the tiny
    // slack absorbs rounding.
    auto waitFor = [this, &at](double seconds) {
        at += seconds;
        const double until = at;
        return engine::Until{[this, until] { return scene().time().time + 1e-6 >= until; }};
    };
    auto cut = [this] {
        StartSequence("FadeBlackOverlay", FadeBlackOverlay(kCutLength, kCutDarkTime));
    };

    // 1. The intro clip is no song: its end must not start the next one.
    _AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
    const bool skipped = _SkipIntro;
    // On a first launch this stays true until a demo song has been found, so a skipped intro and a
    // declined demo are treated alike at the end.
    bool demoSkipped = pIsFirstBoot;
    std::string demoCaption;
    // Taken before the title scene selects its own theme, and used at the end to bring back a
    // returning user's look.
    const int rememberedVisualizer = _CurrentVisualizerId;
    const int rememberedPreset =
        _Visualizer ? settings().PresetId(_Visualizer->PREFERENCES_PRESET) : 0;
    const int rememberedCombined = _CombinedThemeId;

    if (!skipped) {
        if (pIsFirstBoot) BtnClicked_Gradient(0);
        _IsShowingIntro = true;
        ToggleUI(false, false);
        SetActive(_IntroTextObject, true);
        BtnClicked_ThemeCombined(0, 1, 1, false);
        UpdateVRState(true);
        _Sensitivity = 1.5f;

        // 2. The title fades in and out; the step lasts until the intro clip has ended too.
        engine::ui::CanvasGroup* title = GroupOf(_IntroTextObject);
        float p = 0.0f;
        // The longer of the two decides: progress stays at 1, with the title invisible, while the
        // clip is still playing.
        while (p < 1.0f || (_AudioSource && _AudioSource->isPlaying())) {
            p = std::min(p + 0.3f * scene().time().deltaTime, 1.0f);
            // A full cosine wave moved into 0 to 1: alpha is 0 at the start, 1 at p = 0.5 and 0
            // again at the end, after about 3.3 seconds.
            if (title) title->alpha = (std::cos(2.0f * kPi * p - kPi) + 1.0f) * 0.5f;
            if (_IntroTextObject)
                _IntroTextObject->transform().localScale =
                    engine::Vec3(0.8f + 0.2f * engine::Clamp01(EaseType::easeOutSine(p)));
            co_await engine::NextFrame{};
        }
        // The title loop did not use waitFor, so the timeline is set to now. Otherwise its next
        // deadline would already have passed and the wait would end at once.
        at = scene().time().time;

        if (!pIsFirstBoot) {
            // 3.
            StartSequence("FadeBlackOverlay", FadeBlackOverlay(0.5f, 0.25f));
            co_await waitFor(0.5);
        } else {
            // 4. The first launch offers the demo.
            BtnClicked_Gradient(0);
            SetActive(_FirstBootChoicePanel, true);
            StartSequence(AnimateCanvasGroup(_FirstBootChoicePanel, engine::Vec3(0.6f),
                                             engine::Vec3(1.0f), 1.0f));
            // Clears any earlier choice, so the wait below ends only on a new click.
            _FirstBootChoice = -1;
            co_await engine::Until{[this] { return _FirstBootChoice >= 0; }};
            SetActive(_FirstBootChoicePanel, false);
            // The user may take any time to choose; the demo's timeline starts at the choice,
            // together with the song.
            at = scene().time().time;

            // 5.
            const DemoChoice& choice =
                kDemoChoices[static_cast<size_t>(std::clamp(_FirstBootChoice, 0, 2))];
            services().platform.usage.Send(choice.usageEvent);
            // The skip choice has song -1, and a song list that is too short is treated the same
            // way: fade out and go on without a demo.
            const bool hasSong =
                choice.sampleSong >= 0 && choice.sampleSong < static_cast<int>(_SampleSongs.size());
            if (!hasSong) {
                StartSequence("FadeBlackOverlay", FadeBlackOverlay(0.5f, 0.25f));
                co_await waitFor(0.5);
            } else {
                demoSkipped = false;
                SampleSongButtonClicked(choice.sampleSong, true);
                demoCaption =
                    WithLineBreaks(_SampleSongs[static_cast<size_t>(choice.sampleSong)].Text);
                _Sensitivity = choice.sensitivity;
                const float stepTime = choice.stepTime;

                // 6.
                co_await waitFor(1.0);
                SetActive(_FirstBootInfoText ? &_FirstBootInfoText->gameObject() : nullptr, true);
                StartSequence(
                    "ShowFirstBootInfoText",
                    ShowFirstBootInfoText(
                        Localization::GetString(L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY),
                        choice.captionSpeed));
                // With the first choice, the first cut starts 1 + 10.65 - 0.2 = 11.45 seconds
                // after the click and its picture changes at 11.55.
                co_await waitFor(choice.initialWait - 2.0 * kCutLength);

                // 7. A new picture on each cut, while the screen is black.
                for (size_t i = 0; i < kDemoSteps.size(); ++i) {
                    const DemoStep& step = kDemoSteps[i];
                    cut();
                    co_await waitFor(kCutLength);
                    if (step.gradientBefore >= 0) BtnClicked_Gradient(step.gradientBefore);
                    BtnClicked_ThemeCombined(step.visualizer, step.preset, step.combined, false);
                    if (step.gradientAfter >= 0) BtnClicked_Gradient(step.gradientAfter);
                    const bool last = i + 1 == kDemoSteps.size();
                    // The wait before each picture is part of its step, so changes come one
                    // stepTime apart: 11.55, 14.846 and so on up to 24.734 for the first choice.
                    // No cut precedes the first colour change, so the last step waits the full
                    // 3.296 seconds and it lands at 28.03, still on the same spacing.
                    co_await waitFor(last ? stepTime : stepTime - kCutLength);
                }

                // 8. Colours.
                StartSequence(
                    "ShowFirstBootInfoText",
                    ShowFirstBootInfoText(
                        Localization::GetString(L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS), 0.12f));
                for (int gradient : kDemoGradients) {
                    BtnClicked_Gradient(gradient);
                    co_await waitFor(stepTime);
                }

                // 9. The tour of the interface's buttons.
                ToggleUI(true, false);
                SetActive(_FirstBootArrowGroup, true);
                engine::ui::CanvasGroup* arrowGroup = GroupOf(_FirstBootArrowGroup);
                for (size_t i = 0; i < kTourStops.size(); ++i) {
                    const TourStop& stop = kTourStops[i];
                    // A stop without a target object falls back to its fixed position in
                    // ArrowPosition.
                    engine::GameObject* target =
                        i < _FirstBootTourTargets.size() ? _FirstBootTourTargets[i] : nullptr;
                    auto* arrowRect =
                        _FirstBootArrowGroup
                            ? _FirstBootArrowGroup->GetComponent<engine::ui::RectTransform>()
                            : nullptr;
                    if (arrowRect)
                        arrowRect->anchoredPosition =
                            ArrowPosition(*_FirstBootArrowGroup, target, stop);
                    StartSequence(AnimateCanvasGroup(_FirstBootArrowGroup, engine::Vec3(0.6f),
                                                     engine::Vec3(1.0f), 1.0f));
                    if (_FirstBootArrowText)
                        _FirstBootArrowText->text = Localization::GetString(stop.label);
                    float q = 0.0f;
                    while (true) {
                        q = std::min(q + stop.speed * scene().time().deltaTime, 1.0f);
                        // The arrow blinks five times per stop. The sine gives alphas from 0.25 to
                        // 1.25, and the cap at 1 makes the bright phase last longer than the dim
                        // one.
                        if (arrowGroup)
                            arrowGroup->alpha =
                                std::min((std::sin(10.0f * kPi * q) + 1.5f) * 0.5f, 1.0f);
                        // The bar settles after its pop-in: the arrow follows its button.
                        if (arrowRect) {
                            arrowRect->anchoredPosition =
                                ArrowPosition(*_FirstBootArrowGroup, target, stop);
                            KeepLabelOnScreen(*_FirstBootArrowGroup, _FirstBootArrowText);
                        }
                        // Leaves before the wait, so the next stop is set up within the same
                        // frame.
                        if (q >= 1.0f) break;
                        co_await engine::NextFrame{};
                    }
                }
                // The tour adds up frame times of its own, so the timeline has to catch up before
                // the next waitFor.
                at = scene().time().time;

                // 10.
                SetActive(_FirstBootArrowGroup, false);
                ToggleUI(false, false);
                StartSequence("ShowFirstBootInfoText",
                              ShowFirstBootInfoText(
                                  Localization::GetString(L_TAG::L_TAG_ENJOY_AURALUME), 0.25f));
                co_await waitFor(4.0);

                // 11.
                StartSequence("FadeBlackOverlay", FadeBlackOverlay(0.5f, 0.25f));
                co_await waitFor(0.5);
            }
        }
    }

    // 12. The screen is black (or the intro was skipped).
    SetActive(_IntroTextObject, false);
    // Replaces the values the title scene and the demo set for themselves with the user's own
    // setting.
    _Sensitivity = settings().Sensitivity();
    if (pIsFirstBoot && !skipped) {
        BtnClicked_ThemeCombined(0, 1, 1, false);
        BtnClicked_Gradient(0);
        if (!demoSkipped) ToggleSampleSongDisplay(true, demoCaption);
        StartSequence("HighlightListButton", HighlightListButton());
    } else if (!skipped || _CurrentVisualizerId != rememberedVisualizer) {
        // Undoes the title scene's theme for a returning user, with the values remembered before
        // it began.
        BtnClicked_ThemeCombined(rememberedVisualizer, rememberedPreset, rememberedCombined, false);
    }
    // After the intro clip nothing plays and Play is offered; after the demo its song plays on.
    const bool demoSongPlays = pIsFirstBoot && !skipped && !demoSkipped;
    // The intro clip is detached as well as stopped, so it does not remain loaded in the source as
    // if it were a song.
    if (!demoSongPlays) {
        _AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
        if (_AudioSource) {
            _AudioSource->Stop();
            _AudioSource->clip = nullptr;
        }
        SetActive(_Btn_Play ? &_Btn_Play->gameObject() : nullptr, true);
        SetActive(_Btn_Pause ? &_Btn_Pause->gameObject() : nullptr, false);
        StartSequence("UpdateMP3ProgressSlider", UpdateMP3ProgressSlider());
    }
    // While this flag is set, the arrow keys, the mouse swipes and the hold gesture do nothing;
    // from here they can work again once the interface is hidden.
    _IsShowingIntro = false;
    ToggleUI(true, false);
    ApplyStartPicks();
    StartSequence("AutoTransitionSequence", AutoTransitionSequence());
}

}  // namespace auralume
