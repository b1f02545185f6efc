#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Button : public Component {
  public:
    using Listener = std::function<void()>;

    bool interactable = true;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // A user's press: does nothing on an inactive or non-interactable button. Returns whether
    // the click went through.
    bool Click();

    const char* TypeName() const override { return "Button"; }
    void Dump(nlohmann::json& out) const override;

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine::ui
