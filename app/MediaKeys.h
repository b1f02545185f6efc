#pragma once

#include <memory>

#include "engine/platform/desktop/MprisPlayer.h"

namespace engine {
class Engine;
}

namespace auralume {

class MainController;

// The desktop's media keys and player applets, through the MPRIS2 player: bus calls become the
// transport buttons' actions and the app's song and state go back to the desktop.
class MediaKeys {
  public:
    // nullptr (and logged) without a session bus; the app runs on without media keys.
    static std::unique_ptr<MediaKeys> Connect(engine::Engine& engine, MainController& controller);

    // Once a frame, on the frame's thread: answers the bus, then publishes what changed.
    void Step();
    const engine::MprisPlayer& player() const { return *player_; }
    engine::MediaStatus Status() const;

  private:
    MediaKeys(engine::Engine& engine, MainController& controller)
        : engine_(engine), controller_(controller) {}
    void Run(engine::MediaCommand command);
    void SeekTo(double seconds);

    engine::Engine& engine_;
    MainController& controller_;
    std::unique_ptr<engine::MprisPlayer> player_;
};

}  // namespace auralume
