#include "src/toolkit/ScrollRectTester.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace auralume {

namespace {
// Entries that fit in the view at once, plus the one cut at its edge.
constexpr int kVisibleEntries = 7;
}  // namespace

void ScrollRectTester::Start() {
    StartSequence("FillSequence", FillSequence());
}

engine::Sequence ScrollRectTester::FillSequence() {
    if (!_ScrollRect || !_ScrollRect->content || !_ButtonTemplate) {
        engine::Log::Error("scroll tester: no scroll view content or entry template");
        co_return;
    }
    engine::GameObject& content = _ScrollRect->content->gameObject();
    for (int i = 0; i < _NumButtons; ++i) {
        engine::GameObject& entry = scene().Instantiate(_ButtonTemplate);
        if (auto* text = entry.GetComponentInChildren<engine::ui::Text>())
            text->text = "Theme " + std::to_string(i);
        entry.SetParent(&content, false);
        _AllButtons.push_back(&entry);
    }
    // The view lays its new content out before anything reads its range.
    co_await engine::NextFrame{};
}

void ScrollRectTester::Update() {
    const auto* input = scene().GetService<engine::Input>();
    if (!input) return;
    if (input->GetKeyDown(engine::Key::S)) SnapToId(Id);
    for (int k = 1; k <= 9; ++k)
        if (input->GetKeyDown(
                static_cast<engine::Key>(static_cast<int>(engine::Key::Num1) + k - 1)))
            SnapToId(k - 1);
}

void ScrollRectTester::SnapToId(int pId) {
    if (!_ScrollRect) return;
    const int range = _NumButtons - kVisibleEntries;
    // Too few entries to scroll: the top is the only place.
    const float y = range > 0 ? 1.0f - static_cast<float>(pId) / static_cast<float>(range) : 1.0f;
    _ScrollRect->SetNormalizedPosition({0.0f, y});
}

void ScrollRectTester::UpdateScrollValue(engine::Vec2 pValue) {
    (void)pValue;
}

}  // namespace auralume
