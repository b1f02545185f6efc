#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/ClipReader.h"
#include "engine/audio/OutputHistory.h"
#include "engine/audio/SampleRing.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

// A transport change for one voice, sent from the main thread to the mixing thread.
struct MixCommand {
    enum class Op { Attach, Detach, SetReader, SetLength, Play, Pause, Resume, Stop, Seek };
    Op op = Op::Stop;
    int voice = 0;
    uint64_t seq = 0;
    ClipReader* reader = nullptr;  // SetReader; owned by the main thread
    int64_t samples = 0;           // SetReader, SetLength: clip frames
    double step = 1.0;             // SetReader: clip frames per output frame
    double position = 0.0;         // Play, Seek: clip frames
    uint64_t playId = 0;           // Play
};

// Sums voices into stereo output on one thread (the device's, or the main thread when pulled)
// while the main thread steers them. Nothing here locks or allocates after construction.
class Mixer {
  public:
    static constexpr int kMaxVoices = 32;

    // What the main thread sets directly; read once per block.
    struct VoiceParams {
        std::atomic<float> volume{1.0f};
        std::atomic<float> groupVolume{1.0f};
        std::atomic<bool> mute{false};
        std::atomic<bool> silent{false};
        std::atomic<bool> loop{false};
    };

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- mixing thread ---
    // Applies the queued commands, then writes `frames` stereo frames (or only advances the
    // voices when `out` is null).
    void Mix(float* out, int frames);

    // --- main thread ---
    // Queues a command and returns its sequence number, or 0 when the queue is full.
    uint64_t Send(MixCommand command);
    // Every command up to this number has been applied and a block mixed after it, so the
    // mixing thread no longer touches what those commands replaced.
    uint64_t appliedSeq() const { return applied_.load(std::memory_order_acquire); }
    VoiceParams& params(int voice) { return params_[static_cast<size_t>(voice)]; }
    // Clip frame the voice is at (as of the last mixed block).
    double position(int voice) const {
        return published_[static_cast<size_t>(voice)].position.load(std::memory_order_relaxed);
    }
    // The playId of the last play that ran to the clip's end.
    uint64_t endedPlayId(int voice) const {
        return published_[static_cast<size_t>(voice)].endedPlayId.load(std::memory_order_relaxed);
    }
    // The voice's latest frames as heard: `outputDelay` frames before the newest mixed one, or
    // the newest for a voice that is not played out.
    void ReadOutput(int voice, std::span<float> out, int channel) const;
    // Any thread: how many frames the mix runs ahead of what is heard (the output's latency).
    void SetOutputDelay(uint64_t frames) { outputDelay_.store(frames, std::memory_order_relaxed); }
    uint64_t outputDelay() const { return outputDelay_.load(std::memory_order_relaxed); }
    // Every mixed block is also written to this ring (a recorder's ear); null: none. The ring
    // must outlive the mixer once set.
    void SetOutputTap(SampleRing* tap) { tap_.store(tap, std::memory_order_release); }

  private:
    struct Voice {
        bool attached = false;
        ClipReader* reader = nullptr;
        int64_t samples = 0;
        double step = 1.0;
        double position = 0.0;
        bool playing = false;
        bool paused = false;
        uint64_t playId = 0;
    };
    struct Published {
        std::atomic<double> position{0.0};
        std::atomic<uint64_t> endedPlayId{0};
        std::atomic<uint64_t> firstFrame{0};
    };

    void Apply(const MixCommand& command);
    void MixVoice(int index, float* out, int frames);
    // Stops the voice as at its clip's end, so the main thread sees the play as ended.
    void EndVoice(int index);

    SpscQueue<MixCommand, 4096> commands_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<VoiceParams, kMaxVoices> params_{};
    std::array<Published, kMaxVoices> published_{};
    std::array<OutputHistory, kMaxVoices> history_{};
    uint64_t nextSeq_ = 1;  // main thread
    uint64_t lastApplied_ = 0;
    std::atomic<uint64_t> clock_{0};
    std::atomic<uint64_t> applied_{0};
    std::atomic<uint64_t> outputDelay_{0};
    std::atomic<SampleRing*> tap_{nullptr};
};

}  // namespace engine
