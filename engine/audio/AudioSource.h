#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutputGroup.h"
#include "engine/audio/FrequencyAnalyzer.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays one clip through the scene's AudioSystem. The fields may be changed at any time; they
// reach the mixer on the next transport call or frame. A new clip stops the source and rewinds.
class AudioSource : public Component {
  public:
    using FFTWindow = engine::FFTWindow;

    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    // Off the speakers, still analysed.
    bool mute = false;
    float volume = 1.0f;
    AudioOutputGroup* outputGroup = nullptr;

    // Resumes when paused, restarts from the beginning when playing, otherwise plays from the
    // current time (0 after Stop or the clip's end, or what SetTime set).
    void Play();
    void Pause();
    void UnPause();
    // Stops and rewinds to 0.
    void Stop();
    // False once a clip that does not loop has played to its end.
    bool isPlaying() const;
    bool isPaused() const { return playing_ && paused_ && !Ended(); }

    // Seconds into the clip.
    float time() const;
    // Clamped into the clip; ignored without a clip.
    void SetTime(float seconds);

    // The last samples.size() samples this source produced on `channel` (0 left, 1 right),
    // newest last: after its own volume, before mute and the group; zeros where it produced
    // nothing. At most 12288 samples are kept.
    void GetOutputData(std::span<float> samples, int channel) const;
    // Magnitudes of the FFT of the last 2 × samples.size() output samples under `window`; a sine
    // of amplitude A peaks at about A in the bin of its frequency (bin width 48000 / (2 N) Hz).
    void GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) const;

    const char* TypeName() const override { return "AudioSource"; }
    void Dump(nlohmann::json& out) const override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;

    AudioSystem* System();
    // Brings the mixer's voice in line with the fields.
    void Sync();
    bool Ended() const;
    double Position() const;
    void Send(MixCommand::Op op, double position = 0.0, uint64_t playId = 0);

    AudioSystem* system_ = nullptr;
    int voice_ = -1;
    uint64_t attachSeq_ = 0;
    std::shared_ptr<AudioClip> sentClip_;
    int64_t sentSamples_ = 0;  // the sent clip's length as the mixer knows it
    bool playing_ = false;
    bool paused_ = false;
    uint64_t playId_ = 0;
    uint64_t lastSeq_ = 0;
    double expectedPosition_ = 0.0;  // until the mixer has applied lastSeq_
    mutable std::unique_ptr<SpectrumAnalyzer> analyzer_;
    mutable std::vector<float> spectrumInput_;
};

}  // namespace engine
