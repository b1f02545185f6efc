#include "src/audio/DroppedFileReceiver.h"

#include "engine/input/Input.h"
#include "src/core/MainController.h"

namespace auralume {

void DroppedFileReceiver::Update() {
    // Copied: playing a file may take a while to set up, and input is not ours to hold.
    const std::vector<std::string> dropped = controller_.services().input.droppedFiles();
    for (const std::string& path : dropped) controller_.OnAudioPathReady(path);
}

}  // namespace auralume
