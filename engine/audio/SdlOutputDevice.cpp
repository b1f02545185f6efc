/*
 * Opens the default SDL output and feeds it from the mixer on SDL's audio thread.
 * OpenSdlOutputDevice starts the audio subsystem, ties a CallbackState to the callback and passes
 * both the device and the state to SdlOutputDevice, whose constructor starts playback. From then
 * on MixCallback fills each buffer and updates atomic counters, which timing() reads from other
 * threads.
 */
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include "engine/audio/Mixer.h"
#include "engine/audio/OutputDevice.h"

namespace engine {

namespace {

// What the callback reaches: the mixer, and its own timing (plain atomics, no locks).
struct CallbackState {
    // Borrowed, not owned: the mixer must outlive the device.
    Mixer* mixer = nullptr;
    std::atomic<uint64_t> callbacks{0};
    std::atomic<uint64_t> totalNs{0};
    std::atomic<uint64_t> longestNs{0};
};

void MixCallback(void* user, Uint8* stream, int bytes) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto* state = static_cast<CallbackState*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // A stereo float frame is 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    state->mixer->Mix(out, frames);
    // Summed voices can pass full scale; clip here rather than wrap in the driver.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    const auto ns = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    state->callbacks.fetch_add(1, std::memory_order_relaxed);
    state->totalNs.fetch_add(ns, std::memory_order_relaxed);
    // A plain load and store are enough for the maximum, because the callback is the only writer.
    if (ns > state->longestNs.load(std::memory_order_relaxed))
        state->longestNs.store(ns, std::memory_order_relaxed);
}

class SdlOutputDevice final : public OutputDevice {
  public:
    // SDL opens devices paused. Unpausing in the body means that callbacks begin once the members
    // are in place.
    SdlOutputDevice(SDL_AudioDeviceID device, std::unique_ptr<CallbackState> state,
                    int bufferFrames)
        : device_(device), state_(std::move(state)), bufferFrames_(bufferFrames) {
        SDL_PauseAudioDevice(device_, 0);
    }
    ~SdlOutputDevice() override {
        // Waits for a running callback, so the mixer is free afterwards.
        SDL_CloseAudioDevice(device_);
        // Balances the SDL_InitSubSystem call in OpenSdlOutputDevice; SDL counts these, so other
        // users of the audio subsystem keep it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlOutputDevice(const SdlOutputDevice&) = delete;
    SdlOutputDevice& operator=(const SdlOutputDevice&) = delete;

    // The counters are loaded one by one, so a callback finishing in between can show in some and
    // not in others. Before the first callback they are zero, which matters when dividing the
    // total by the count.
    CallbackTiming timing() const override {
        return {state_->callbacks.load(std::memory_order_relaxed),
                state_->totalNs.load(std::memory_order_relaxed),
                state_->longestNs.load(std::memory_order_relaxed)};
    }

    int bufferFrames() const override { return bufferFrames_; }
    bool throughSoundServer() const override {
        // Null when no audio driver is initialized, hence the check before comparing.
        const char* driver = SDL_GetCurrentAudioDriver();
        return driver &&
               (std::strcmp(driver, "pulseaudio") == 0 || std::strcmp(driver, "pipewire") == 0);
    }

  private:
    SDL_AudioDeviceID device_;
    std::unique_ptr<CallbackState> state_;  // outlives the device: closing waits for the callback
    int bufferFrames_;
};

}  // namespace

std::unique_ptr<OutputDevice> OpenSdlOutputDevice(Mixer& mixer, int rate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio init failed: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // Counted in frames, not single samples: 1024 at 48 kHz is about 21 ms.
    want.samples = 1024;
    want.callback = &MixCallback;
    auto state = std::make_unique<CallbackState>();
    state->mixer = &mixer;
    // The raw pointer stays good when the unique_ptr is moved into the device below, since the
    // object itself does not move.
    want.userdata = state.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the mixer always sees 48 kHz float stereo.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("no audio output device: ") + SDL_GetError();
        // Undoes the init above, as no device object exists to do it later.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Passes on the buffer size SDL reports in have, rather than the one asked for.
    return std::make_unique<SdlOutputDevice>(id, std::move(state), have.samples);
}

}  // namespace engine
