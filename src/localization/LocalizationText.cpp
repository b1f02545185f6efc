/*
 * Start fills the text element on the same object, if there is one, and subscribes it under
 * _LocalizationTag.
 */
#include "src/localization/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace auralume {

void LocalizationText::Start() {
    auto* text = gameObject().GetComponent<engine::ui::Text>();
    if (!text) return;
    text->text = Localization::GetStringSubscribed(_LocalizationTag, text, "", "");
}

}  // namespace auralume
