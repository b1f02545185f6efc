#pragma once

#include "engine/core/Component.h"

namespace auralume {

class MainController;

// A file dropped on the window plays as a picked file does.
class DroppedFileReceiver : public engine::Component {
  public:
    explicit DroppedFileReceiver(MainController& controller) : controller_(controller) {}
    void Update() override;
    const char* TypeName() const override { return "DroppedFileReceiver"; }

  private:
    MainController& controller_;
};

}  // namespace auralume
