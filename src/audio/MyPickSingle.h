#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Platform;
}

namespace auralume {

// Drives the platform's audio picker for one pick at a time and keeps the last picked path.
class MyPickSingle : public engine::Component {
  public:
    explicit MyPickSingle(engine::Platform& platform) : platform_(platform) {}
    ~MyPickSingle() override;

    // The path of the last picked file; empty while a pick is open or none happened.
    std::string _AudioResult;

    void PickASong();
    const std::string& GetResult() const { return _AudioResult; }
    void OnAudioReady(const std::string& pPath);
    void OnAudioProccessErrorEvent(const std::string& pError);

    const char* TypeName() const override { return "MyPickSingle"; }
    void Dump(nlohmann::json& out) const override;
    void OnDestroy() override { RemoveHandlers(); }

  private:
    void RemoveHandlers();
    engine::Platform& platform_;
    int handlers_ = 0;
};

// For a button that opens the picker.
class AndroidNativeAudioPicker : public engine::Component {
  public:
    MyPickSingle* _MyPickSingle = nullptr;
    void PickAudio() {
        if (_MyPickSingle) _MyPickSingle->PickASong();
    }
    const char* TypeName() const override { return "AndroidNativeAudioPicker"; }
};

}  // namespace auralume
