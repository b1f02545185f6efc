/*
 * Runs at most one SDL capture per device name, each writing into a buffer that the clip returned
 * to the caller also plays from. SDL's audio thread writes through the callback, while the owner
 * starts and ends captures and asks for their positions. The audio subsystem is started on first
 * need and released in the destructor, once every capture has been closed.
 */
#include "engine/audio/Microphone.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
void CaptureCallback(void* user, Uint8* stream, int bytes) {
    const auto* frames = reinterpret_cast<const float*>(stream);
    static_cast<CaptureBuffer*>(user)->Write(
        std::span<const float>(frames, static_cast<size_t>(bytes) / sizeof(float)));
}
}  // namespace

Microphone::~Microphone() {
    while (!captures_.empty()) End(captures_.begin()->first);
    if (initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Microphone::InitAudio() {
    if (!enabled_) return false;
    if (initialized_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("microphone: audio init failed: ") + SDL_GetError());
        return false;
    }
    initialized_ = true;
    return true;
}

std::vector<std::string> Microphone::devices() {
    std::vector<std::string> names;
    if (!InitAudio()) return names;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    return names;
}

std::shared_ptr<AudioClip> Microphone::Start(const std::string& device, bool loop, int seconds,
                                             int frequency) {
    End(device);
    if (seconds < 1 || frequency < 1 || !InitAudio()) return nullptr;
    // Widened before multiplying, so a long capture at a high rate does not overflow int.
    auto buffer = std::make_shared<CaptureBuffer>(static_cast<int64_t>(seconds) * frequency, loop);
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &CaptureCallback;
    // SDL keeps a bare pointer, so the entry in captures_ must hold the buffer until the device is
    // closed.
    want.userdata = buffer.get();
    SDL_AudioSpec have{};
    // With no changes allowed (the last 0), SDL converts to the wanted format, so the callback can
    // rely on mono floats at `frequency`.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have, 0);
    if (id == 0) {
        Log::Warning("microphone " + (device.empty() ? std::string("(default)") : device) + ": " +
                     SDL_GetError());
        return nullptr;
    }
    captures_[device] = Capture{id, buffer};
    // SDL opens devices paused; the callback starts only here, after the buffer is stored.
    SDL_PauseAudioDevice(id, 0);
    return AudioClip::FromContent("Microphone", 1, frequency, buffer->frames(), buffer);
}

void Microphone::End(const std::string& device) {
    auto it = captures_.find(device);
    if (it == captures_.end()) return;
    // Waits for a running callback; the buffer then stays with the clip alone.
    SDL_CloseAudioDevice(it->second.id);
    captures_.erase(it);
}

// Stays true after a buffer that does not loop has filled up, because the entry goes only when the
// capture is ended or replaced.
bool Microphone::IsRecording(const std::string& device) const {
    return captures_.count(device) > 0;
}

int64_t Microphone::GetPosition(const std::string& device) const {
    auto it = captures_.find(device);
    return it == captures_.end() ? 0 : it->second.buffer->position();
}

}  // namespace engine
