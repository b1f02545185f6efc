#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace auralume {

// On a song entry of the lists: references only, wired by the entry's template.
class SongEntryButtonScript : public engine::Component {
  public:
    engine::ui::Text* _MainText = nullptr;
    engine::ui::Button* _SecondaryButton = nullptr;

    const char* TypeName() const override { return "SongEntryButtonScript"; }
};

}  // namespace auralume
