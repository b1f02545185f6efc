/*
 * Runs a scene's sound: it hands each source a mixer voice and gets mixed frames out, either
 * through an output device or, without one, by mixing as much as each frame's time asks for.
 * Transport changes travel to the mixer as numbered commands, and the mixer reports the last
 * number it has applied. Voices and clip readers given up by a source are held until that number
 * passes their own command, because the mixer may read them until then. The frame hook drives the
 * rest in order: adopt an opened device, mix, sync the sources, set the analysis delay, free old
 * readers.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/OutputDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Engine.h"

namespace engine {

namespace {
// Most frames mixed in one call; scratch_ holds twice as many floats, since the output is stereo.
constexpr int kPullBlock = 1024;
}

// A headless system never opens a device. With a deferred opening only the Opening record is made
// here, and nothing happens until OpenDeviceInBackground starts its thread.
AudioSystem::AudioSystem(Scene& scene, bool headless, DeviceOpening opening)
    : scene_(scene),
      headless_(headless),
      mixer_(std::make_unique<Mixer>()),
      voiceOwner_(Mixer::kMaxVoices, nullptr),
      voiceFreedAt_(Mixer::kMaxVoices, 0),
      readers_(Mixer::kMaxVoices),
      scratch_(kPullBlock * 2) {
    if (!headless) {
        if (opening == DeviceOpening::Now)
            OpenDevice();
        else
            opening_ = std::make_unique<Opening>();
    }
    scene_.SetService<AudioSystem>(this);
}

void AudioSystem::OpenDevice() {
    std::string error;
    std::unique_ptr<OutputDevice> device = OpenSdlOutputDevice(*mixer_, kOutputRate, error);
    AdoptDevice(std::move(device), error);
}

void AudioSystem::AdoptDevice(std::unique_ptr<OutputDevice> device, const std::string& error) {
    device_ = std::move(device);
    if (device_) {
        Log::Info("audio output: 48000 Hz float stereo, " +
                  std::to_string(device_->bufferFrames()) + " frames a buffer");
        if (device_->throughSoundServer()) SetSinkLatencyProbe(MakePulseSinkLatencyProbe());
    } else
        Log::Warning(error + "; audio runs silent, in step with the frames");
}

// Does nothing once started: the thread stays joinable until FinishOpening joins it. The thread
// writes into the Opening through a raw pointer, so that object must not be freed before the join.
// The device and error are written before done is released, so whoever sees done also sees them.
void AudioSystem::OpenDeviceInBackground() {
    if (!opening_ || opening_->thread.joinable() || opening_->done) return;
    Opening* o = opening_.get();
    o->thread = std::thread([this, o] {
        o->device = OpenSdlOutputDevice(*mixer_, kOutputRate, o->error);
        o->done.store(true, std::memory_order_release);
    });
}

// With wait false this only polls and returns while the thread is still busy; with wait true it
// blocks until the thread ends. Afterwards opening_ is null, so further calls return at once.
void AudioSystem::FinishOpening(bool wait) {
    if (!opening_) return;
    if (!opening_->thread.joinable()) {
        // Never started: without a device the frames go on in pull mode.
        if (!wait) return;
        opening_.reset();
        return;
    }
    if (!wait && !opening_->done.load(std::memory_order_acquire)) return;
    opening_->thread.join();
    std::unique_ptr<Opening> o = std::move(opening_);
    AdoptDevice(std::move(o->device), o->error);
}

AudioSystem::~AudioSystem() {
    CloseDevice();
    // Sources can outlive the system, so their back pointer and voice are cleared here.
    for (AudioSource* s : sources_) {
        s->system_ = nullptr;
        s->voice_ = -1;
    }
    // Another system may have registered itself since; its entry must stay.
    if (scene_.GetService<AudioSystem>() == this) scene_.SetService<AudioSystem>(nullptr);
}

std::unique_ptr<AudioSystem> AudioSystem::Create(Scene& scene, bool headless,
                                                 DeviceOpening opening) {
    return std::unique_ptr<AudioSystem>(new AudioSystem(scene, headless, opening));
}

std::unique_ptr<AudioSystem> AudioSystem::Install(Engine& engine, bool headless,
                                                  DeviceOpening opening) {
    auto system = Create(engine.scene(), headless, opening);
    AudioSystem* raw = system.get();
    // The hooks outlive a system that is destroyed before its engine.
    std::weak_ptr<int> alive = system->alive_;
    engine.AddHook(Engine::Hook::PollInput, [raw, alive, &engine] {
        if (!alive.expired()) raw->BeginFrame(engine.scene().time().unscaledDeltaTime);
    });
    engine.AddHook(Engine::Hook::Shutdown, [raw, alive] {
        if (!alive.expired()) raw->CloseDevice();
    });
    return system;
}

void AudioSystem::CloseDevice() {
    // A device still opening is waited for, so that no thread outlives the system.
    FinishOpening(true);
    latency_.reset();
    device_.reset();
    microphone_.reset();
}

CallbackTiming AudioSystem::callbackTiming() const {
    return device_ ? device_->timing() : CallbackTiming{};
}

Microphone& AudioSystem::microphone() {
    // Headless runs have no devices at all, so a capture test never hears the machine.
    // Only one thread may initialize SDL's audio at a time.
    if (!microphone_) {
        FinishOpening(true);
        microphone_ = std::make_unique<Microphone>(!headless_);
    }
    return *microphone_;
}

void AudioSystem::BeginFrame(double frameSeconds) {
    FinishOpening(false);
    // At 1/144 s a step is 333.33 frames, and the rounded running total 333, 667, 1000 gives pulls
    // of 333, 334 and 333. Frames taken directly through Pull or PullInto count in pulledFrames_
    // too, so the next steps mix that much less; a difference of zero or below mixes nothing.
    if (!realtime() && std::isfinite(frameSeconds) && frameSeconds > 0.0) {
        // Whole frames for this step, the fraction carried, so the total never drifts.
        pulledSeconds_ += frameSeconds;
        const auto target = static_cast<int64_t>(std::llround(pulledSeconds_ * kOutputRate));
        Pull(target - pulledFrames_);
    }
    for (AudioSource* s : sources_) s->Sync();
    UpdateAnalysisDelay();
    Collect();
}

void AudioSystem::SetManualDelay(double seconds) {
    if (!std::isfinite(seconds)) return;
    manualDelay_ = std::clamp(seconds, -kMaxManualDelaySeconds, kMaxManualDelaySeconds);
    UpdateAnalysisDelay();
}

// One device buffer plus what the sink reports, when it reports anything: 1024 frames alone are
// about 21 ms.
double AudioSystem::outputLatencySeconds() const {
    double s = device_ ? static_cast<double>(device_->bufferFrames()) / kOutputRate : 0.0;
    if (latency_)
        if (const std::optional<double> sink = latency_->seconds()) s += *sink;
    return s;
}

double AudioSystem::analysisDelaySeconds() const {
    return static_cast<double>(mixer_->outputDelay()) / kOutputRate;
}

void AudioSystem::SetSinkLatencyProbe(std::unique_ptr<SinkLatencyProbe> probe,
                                      std::chrono::milliseconds period) {
    // The old watcher is gone before a new one starts; a null probe just ends the watching.
    latency_.reset();
    if (probe) latency_ = std::make_unique<LatencyWatcher>(std::move(probe), period);
}

void AudioSystem::UpdateAnalysisDelay() {
    const double latency = outputLatencySeconds();
    // A change the ear would notice (a switch to Bluetooth) is worth a log line.
    if (std::fabs(latency - loggedLatency_) > 0.01) {
        loggedLatency_ = latency;
        Log::Info("audio output latency: " + std::to_string(std::lround(latency * 1000.0)) + " ms");
    }
    // A 1024-frame buffer with 0.1 s of manual delay gives 1024 + 4800 = 5824 frames. A negative
    // manual delay can take the sum below zero, so it is clamped before the cast to unsigned.
    const double frames = std::round((latency + manualDelay_) * kOutputRate);
    mixer_->SetOutputDelay(static_cast<uint64_t>(
        std::clamp(frames, 0.0, static_cast<double>(OutputHistory::kMaxDelayFrames))));
}

SampleRing& AudioSystem::outputTap() {
    if (!tap_) {
        // Four seconds: room for a reader that is busy encoding a picture.
        tap_ = std::make_unique<SampleRing>(static_cast<size_t>(kOutputRate) * 2 * 4);
        mixer_->SetOutputTap(tap_.get());
    }
    return *tap_;
}

// Advances the mixer and discards the sound: 2500 frames go as 1024, 1024 and 452.
void AudioSystem::Pull(int64_t frames) {
    if (realtime()) return;
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, kPullBlock));
        mixer_->Mix(scratch_.data(), n);
        frames -= n;
        pulledFrames_ += n;
    }
    Collect();
}

// Fills an interleaved buffer in whole frames; an odd last float is left as it was. While
// realtime() holds, the buffer is not touched.
void AudioSystem::PullInto(std::span<float> stereo) {
    if (realtime()) return;
    size_t done = 0;
    while (done + 1 < stereo.size()) {
        const int n = static_cast<int>(std::min<size_t>((stereo.size() - done) / 2, kPullBlock));
        mixer_->Mix(stereo.data() + done, n);
        done += static_cast<size_t>(n) * 2;
        pulledFrames_ += n;
    }
    Collect();
}

// Frees, on the calling thread, each reader whose replacing or detaching command the mixer has
// applied.
void AudioSystem::Collect() {
    const uint64_t applied = mixer_->appliedSeq();
    std::erase_if(retired_, [applied](const auto& r) { return r.first <= applied; });
}

// Returns the command's sequence number, or 0 when it was dropped. In real time it retries 500
// times with a sleep of at least 1 ms, so a stuck queue blocks the caller for half a second or
// more.
uint64_t AudioSystem::Send(const MixCommand& command) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (const uint64_t seq = mixer_->Send(command)) return seq;
        // Full: in pull mode this thread is the mixer, so it may apply the backlog itself.
        if (!realtime())
            mixer_->Mix(nullptr, 0);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Log::Error("audio command queue stuck; a transport change was dropped");
    return 0;
}

int AudioSystem::AttachVoice(AudioSource& source, uint64_t& seq) {
    // Listed before a voice is found, so a source left without one is still synced and later
    // removed by DetachVoice.
    sources_.push_back(&source);
    const uint64_t applied = mixer_->appliedSeq();
    for (int v = 0; v < Mixer::kMaxVoices; ++v) {
        const auto i = static_cast<size_t>(v);
        // A voice whose detach is still queued counts as taken.
        if (voiceOwner_[i] || voiceFreedAt_[i] > applied) continue;
        MixCommand c;
        c.op = MixCommand::Op::Attach;
        c.voice = v;
        seq = Send(c);
        if (!seq) return -1;
        voiceOwner_[i] = &source;
        return v;
    }
    Log::Error("audio: more than 32 sources; this one stays silent");
    return -1;
}

void AudioSystem::DetachVoice(AudioSource& source) {
    std::erase(sources_, &source);
    const int v = source.voice_;
    source.system_ = nullptr;
    source.voice_ = -1;
    if (v < 0) return;
    const auto i = static_cast<size_t>(v);
    MixCommand c;
    c.op = MixCommand::Op::Detach;
    c.voice = v;
    const uint64_t seq = Send(c);
    voiceOwner_[i] = nullptr;
    // UINT64_MAX stays above any applied number, so AttachVoice skips this voice from now on.
    if (!seq) {
        // The mixer may still hold the reader: keep it and the voice for good.
        voiceFreedAt_[i] = UINT64_MAX;
        (void)readers_[i].release();
        return;
    }
    // With a detach numbered 57, voice and reader are both released once appliedSeq reaches 57.
    voiceFreedAt_[i] = seq;
    if (readers_[i]) retired_.emplace_back(seq, std::move(readers_[i]));
}

uint64_t AudioSystem::SetReader(int voice, std::unique_ptr<ClipReader> reader,
                                const MixCommand& command) {
    // Sent before the swap: if the command is dropped, the mixer goes on with the current reader,
    // which must stay in place, and the new one is destroyed on return.
    const uint64_t seq = Send(command);
    if (!seq) return 0;
    auto& current = readers_[static_cast<size_t>(voice)];
    if (current) retired_.emplace_back(seq, std::move(current));
    current = std::move(reader);
    return seq;
}

}  // namespace engine
