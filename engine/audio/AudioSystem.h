#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/OutputDevice.h"
#include "engine/audio/SinkLatency.h"

namespace engine {

class AudioSource;
class ClipReader;
class Engine;
class Microphone;
class OutputDevice;
class Scene;

// The engine's audio: one mixer fed to the output device, or, headless (or when no device
// opens), pulled in step with the frames so that playback time is exact and deterministic.
// Registers itself as the scene's service; it must be destroyed before its scene.
class AudioSystem {
  public:
    static constexpr int kOutputRate = 48000;

    // When the output device opens. Opening takes a good part of a start-up (the sound
    // server's client, ALSA's configuration), so a window can open it in the background:
    // OpenDeviceInBackground starts that, and the first frame that begins after it is done
    // takes the device (or, when none opened, goes on in pull mode). Until then nothing is mixed
    // on the frames' thread and sounds wait for the device.
    enum class DeviceOpening { Now, Later };

    // Creates the system and adds the frame hooks: at the start of each frame (before the
    // component updates) the sources are synced and, in pull mode, round(frame time × 48000)
    // frames are mixed; at shutdown the device is closed.
    static std::unique_ptr<AudioSystem> Install(Engine& engine, bool headless,
                                                DeviceOpening opening = DeviceOpening::Now);
    // Without hooks (tests drive Pull and the frame themselves).
    static std::unique_ptr<AudioSystem> Create(Scene& scene, bool headless,
                                               DeviceOpening opening = DeviceOpening::Now);
    // With DeviceOpening::Later: opens the device on a thread of its own. Call it once no other
    // thread initializes SDL any more (after the window is made); calling it again does nothing.
    void OpenDeviceInBackground();

    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    int outputSampleRate() const { return kOutputRate; }
    // True while a real device plays the mix; false in pull mode and while it is being opened.
    bool hasDevice() const { return device_ != nullptr; }
    // Time the device thread spent per callback so far; zeros without a device.
    CallbackTiming callbackTiming() const;

    // Pull mode: mixes `frames` frames now on the calling thread (ignored with a device).
    void Pull(int64_t frames);
    // Pull mode: mixes stereo.size() / 2 frames into `stereo` (tests read the speaker mix).
    void PullInto(std::span<float> stereo);
    // Frame hook body: syncs the sources, mixes the frame's share in pull mode, frees what the
    // mixer no longer uses.
    void BeginFrame(double frameSeconds);
    void CloseDevice();

    // What the sources analyse (their output data and spectra) is the sound being heard now, not
    // the sound just mixed: the frames are read this long before the newest. The delay is the
    // output's latency (the device buffer and the sound server's sink, asked by the probe) plus
    // a manual offset for outputs that report wrongly, never below zero nor above what the
    // history keeps (about 0.85 s).
    static constexpr double kMaxManualDelaySeconds = 0.5;
    void SetManualDelay(double seconds);
    double manualDelay() const { return manualDelay_; }
    // The output's reported latency in seconds (0 without a device and without a probe).
    double outputLatencySeconds() const;
    double analysisDelaySeconds() const;
    // Made with a real device (PulseAudio's default sink); tests give their own.
    void SetSinkLatencyProbe(std::unique_ptr<SinkLatencyProbe> probe,
                             std::chrono::milliseconds period = std::chrono::seconds(2));

    // Microphone capture, made on first use and closed with the system (or its device). In
    // headless runs it lists no devices and captures nothing.
    Microphone& microphone();

    // Main thread: the ring that receives everything the app plays (48 kHz stereo, interleaved),
    // made on first use and kept attached to the mixer for the life of the system. Closed until
    // its reader opens it.
    SampleRing& outputTap();

  private:
    friend class AudioSource;

    AudioSystem(Scene& scene, bool headless, DeviceOpening opening);

    // Main thread, for AudioSource.
    int AttachVoice(AudioSource& source, uint64_t& seq);
    void DetachVoice(AudioSource& source);
    uint64_t Send(const MixCommand& command);
    // Hands the voice a new reader; the old one is freed once the mixer has let go of it.
    uint64_t SetReader(int voice, std::unique_ptr<ClipReader> reader, const MixCommand& command);
    // A device being opened counts as one: its callback may already mix.
    bool realtime() const { return device_ != nullptr || opening_ != nullptr; }
    void Collect();
    void OpenDevice();
    // Main thread: takes the device once the opening thread is done (waiting for it if `wait`).
    void FinishOpening(bool wait);
    void AdoptDevice(std::unique_ptr<OutputDevice> device, const std::string& error);

    Scene& scene_;
    bool headless_;
    // Before the mixer, so that it outlives the mixer that writes to it.
    std::unique_ptr<SampleRing> tap_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<OutputDevice> device_;
    // While the device is being opened (or waits to be): the thread and what it hands over.
    struct Opening {
        std::thread thread;
        std::atomic<bool> done{false};
        std::unique_ptr<OutputDevice> device;
        std::string error;
    };
    std::unique_ptr<Opening> opening_;
    std::unique_ptr<Microphone> microphone_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioSource*> voiceOwner_;
    std::vector<uint64_t> voiceFreedAt_;  // seq after which a detached voice may be reused
    std::vector<std::unique_ptr<ClipReader>> readers_;  // per voice: the one in use
    std::vector<std::pair<uint64_t, std::unique_ptr<ClipReader>>> retired_;
    std::vector<float> scratch_;
    void UpdateAnalysisDelay();

    std::unique_ptr<LatencyWatcher> latency_;
    double manualDelay_ = 0.0;
    double loggedLatency_ = 0.0;
    double pulledSeconds_ = 0.0;
    int64_t pulledFrames_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
