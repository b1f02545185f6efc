/*
 * Turns two handle positions from 0 to 1 into a range of bytes, and from them lays out the fill
 * bar, the size text and the big file warning. _Min and _Max hold the positions; UpdateMainSlider
 * derives the display from them after each change, while GetValues computes the bytes on demand.
 * SetValues goes the other way, from bytes to positions.
 */
#include "src/library/MinMaxSlider.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace auralume {
namespace {

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

float Lerp(const engine::Vec2& v, float t) {
    return v.x + (v.y - v.x) * t;
}

// Where v lies in the range; 0 for an empty range.
float InverseLerp(const engine::Vec2& range, float v) {
    const float span = range.y - range.x;
    return span == 0.0f ? 0.0f : (v - range.x) / span;
}

}  // namespace

void MinMaxSlider::UpdateMainSlider() {
    fillOffsetMin = {Lerp(_MinData, Clamp01(_Min)), 0.0f};
    fillOffsetMax = {-Lerp(_MaxData, Clamp01(_Max)), 0.0f};
    if (auto* fill = _Fill ? _Fill->GetComponent<engine::ui::RectTransform>() : nullptr) {
        fill->SetOffsetMin(fillOffsetMin);
        fill->SetOffsetMax(fillOffsetMax);
    }
    const engine::Vec2 bytes = GetValues();
    if (_TextDisplay) _TextDisplay->text = GetSizeString(bytes.x) + " - " + GetSizeString(bytes.y);
    // Only the upper end counts, and exactly 20,000,000 bytes gives no warning yet.
    if (_BigFileWarning) _BigFileWarning->SetActive(bytes.y > kBigFileBytes);
}

void MinMaxSlider::SetMinValue(float v) {
    _Min = v;
    UpdateMainSlider();
}

void MinMaxSlider::SetMaxValue(float v) {
    _Max = v;
    UpdateMainSlider();
}

engine::Vec2 MinMaxSlider::GetValues() const {
    return {Lerp(_MinDataSize, Clamp01(_Min)), Lerp(_MaxDataSize, Clamp01(_Max))};
}

void MinMaxSlider::SetValues(int lower, int upper) {
    // With the default range up to 50,000,000, a size of 10,000,000 gives 0.2. A size beyond the
    // range gives a position outside 0 to 1, such as 1.2 for 60,000,000; it is stored like that
    // and GetValues clamps it.
    const float lo = InverseLerp(_MinDataSize, static_cast<float>(lower));
    const float hi = InverseLerp(_MaxDataSize, static_cast<float>(upper));
    // The handles move without their change events; the state follows at once, so it is right
    // even when a handle already sat at that place.
    if (_MinSlider) _MinSlider->SetNormalizedValueWithoutNotify(lo);
    if (_MaxSlider) _MaxSlider->SetNormalizedValueWithoutNotify(hi);
    _Min = lo;
    _Max = hi;
    UpdateMainSlider();
}

std::string MinMaxSlider::GetSizeString(float bytes) {
    // Room for the largest float too: divided by a million it has 33 digits before the point.
    char buf[64];
    // Decimal megabytes: 12,345,678 bytes becomes "12.3 Mb". to_chars ignores the locale, so the
    // decimal sign is a point everywhere.
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(bytes) / 1000000.0,
                                 std::chars_format::fixed, 1);
    return std::string(buf, r.ptr) + " Mb";
}

void MinMaxSlider::Dump(nlohmann::json& out) const {
    out["_Min"] = _Min;
    out["_Max"] = _Max;
    const engine::Vec2 bytes = GetValues();
    out["values"] = {bytes.x, bytes.y};
    out["fillOffsetMin"] = {fillOffsetMin.x, fillOffsetMin.y};
    out["fillOffsetMax"] = {fillOffsetMax.x, fillOffsetMax.y};
}

}  // namespace auralume
