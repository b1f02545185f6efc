#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
  public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // A user's press: does nothing on a button the user cannot act on (inactive, not
    // interactable, or under a group that forbids it). Returns whether the click went through.
    bool Click();

    const char* TypeName() const override { return "Button"; }
    void Dump(nlohmann::json& out) const override;

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine::ui
