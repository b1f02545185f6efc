#pragma once

#include "engine/core/Component.h"
#include "src/localization/Localization.h"

namespace auralume {

// On a scene text marked for translation: at its start the element shows its key's text in the
// current language and follows every later language change.
class LocalizationText : public engine::Component {
  public:
    L_TAG _LocalizationTag = L_TAG::END;

    void Start() override;
    const char* TypeName() const override { return "LocalizationText"; }
};

}  // namespace auralume
