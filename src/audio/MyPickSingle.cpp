/*
 * Opens the platform's audio picker and turns its answer into a stored path or a toast with the
 * error. Both callbacks hold this object, so they are unregistered on destruction; handlers_ is 0
 * while none are registered.
 */
#include "src/audio/MyPickSingle.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "src/audio/SimpleToast.h"

namespace auralume {

using engine::Log;

MyPickSingle::~MyPickSingle() {
    RemoveHandlers();
}

void MyPickSingle::RemoveHandlers() {
    if (handlers_) platform_.picker.RemoveHandlers(handlers_);
    handlers_ = 0;
}

void MyPickSingle::PickASong() {
    platform_.sleepTimeout = -1;
    Log::Error("pick audio my");
    // Emptied first, so a pick that fails leaves no earlier path behind.
    _AudioResult.clear();
    // Without this, a second pick before the first is answered would leave two pairs of callbacks
    // registered.
    RemoveHandlers();
    handlers_ = platform_.picker.AddHandlers(
        {[this](const std::string& path) { OnAudioReady(path); },
         [this](const std::string& error) { OnAudioProccessErrorEvent(error); }});
    platform_.picker.PickAudio(platform_.paths.musicDir);
    Log::Info("pick audio my 2");
}

void MyPickSingle::OnAudioReady(const std::string& pPath) {
    Log::Info("pick audio ready");
    // Takes its data as parameters because a coroutine copies those into its frame; captures would
    // live in the lambda object, which is gone once OnAudioReady returns.
    auto step = [](MyPickSingle* self, std::string path) -> engine::Sequence {
        Log::Info("load audio");
        Log::Info("play: " + path);
        self->_AudioResult = path;
        co_return;
    };
    StartSequence(step(this, pPath));
}

void MyPickSingle::OnAudioProccessErrorEvent(const std::string& pError) {
    Log::Info("pick audio error");
    RemoveHandlers();
    SimpleToast::MakeToast(platform_, pError, SimpleToast::ToastLength::LENGTH_SHORT);
}

void MyPickSingle::Dump(nlohmann::json& out) const {
    out["_AudioResult"] = _AudioResult;
}

}  // namespace auralume
