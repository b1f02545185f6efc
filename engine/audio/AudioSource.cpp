/*
 * Turns the public fields and transport calls into commands for one mixer voice, and reports what
 * that voice is doing. System finds the scene's AudioSystem on first use and claims a voice; each
 * transport call runs Sync first, then updates local flags and sends its command. The mixer
 * applies commands later, so sequence numbers decide whether local state or the mixer's report is
 * current. Without a voice, commands are dropped and output reads as silence.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Unique across sources, so a reused voice never reports a former owner's end as ours.
uint64_t NextPlayId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

AudioSource::~AudioSource() {
    if (system_) system_->DetachVoice(*this);
}

void AudioSource::OnDestroy() {
    if (system_) system_->DetachVoice(*this);
}

AudioSystem* AudioSource::System() {
    if (!system_) {
        if (AudioSystem* s = scene().GetService<AudioSystem>()) {
            system_ = s;
            voice_ = s->AttachVoice(*this, attachSeq_);
            lastSeq_ = attachSeq_;
        }
    }
    return system_;
}

void AudioSource::Send(MixCommand::Op op, double position, uint64_t playId) {
    if (!system_ || voice_ < 0) return;
    MixCommand c;
    c.op = op;
    c.voice = voice_;
    c.position = position;
    c.playId = playId;
    // Zero means the command was dropped. Keeping the older lastSeq_ stops Position from waiting
    // for a command that will never be applied.
    if (const uint64_t seq = system_->Send(c)) lastSeq_ = seq;
}

bool AudioSource::Ended() const {
    return playing_ && system_ && voice_ >= 0 && system_->mixer_->endedPlayId(voice_) == playId_;
}

// The mixer's position is stale until it has applied the last command: with a Seek sent as 12 and
// only 11 applied, the expected position is returned.
double AudioSource::Position() const {
    if (!system_ || voice_ < 0 || system_->mixer_->appliedSeq() < lastSeq_)
        return expectedPosition_;
    return system_->mixer_->position(voice_);
}

void AudioSource::Sync() {
    if (!System() || voice_ < 0) return;
    if (clip != sentClip_) {
        std::unique_ptr<ClipReader> reader = clip ? clip->OpenReader(system_->realtime()) : nullptr;
        MixCommand c;
        c.op = MixCommand::Op::SetReader;
        c.voice = voice_;
        c.reader = reader.get();
        if (reader) {
            c.samples = clip->samples();
            // Clip frames to advance per output frame: 44100 Hz material at a 48000 Hz output
            // steps by 0.91875.
            c.step = static_cast<double>(clip->frequency()) / AudioSystem::kOutputRate;
        }
        // State changes only once the command is queued; otherwise sentClip_ still differs from
        // clip and the next Sync tries again.
        if (const uint64_t seq = system_->SetReader(voice_, std::move(reader), c)) {
            lastSeq_ = seq;
            sentClip_ = clip;
            sentSamples_ = c.samples;
            playing_ = false;
            paused_ = false;
            expectedPosition_ = 0.0;
        }
    }
    // A streamed clip's estimated length is refined while it plays.
    if (sentClip_ && sentClip_->samples() != sentSamples_) {
        MixCommand c;
        c.op = MixCommand::Op::SetLength;
        c.voice = voice_;
        c.samples = sentClip_->samples();
        if (const uint64_t seq = system_->Send(c)) {
            lastSeq_ = seq;
            sentSamples_ = c.samples;
        }
    }
    if (Ended()) {
        playing_ = false;
        paused_ = false;
    }
    Mixer::VoiceParams& p = system_->mixer_->params(voice_);
    p.volume.store(volume, std::memory_order_relaxed);
    p.mute.store(mute, std::memory_order_relaxed);
    p.loop.store(loop, std::memory_order_relaxed);
    p.groupVolume.store(outputGroup ? outputGroup->volume : 1.0f, std::memory_order_relaxed);
    p.silent.store(outputGroup && outputGroup->silent, std::memory_order_relaxed);
}

void AudioSource::Play() {
    Sync();
    if (!clip) {
        Log::Warning("AudioSource on " + gameObject().name() + ": Play without a clip");
        return;
    }
    // Nothing to play ends at once, so whoever waits for the end sees it.
    if (clip->samples() <= 0) return;
    if (isPaused()) {
        UnPause();
        return;
    }
    // When stopped, this picks up what Stop or SetTime left, even if the mixer has not applied it
    // yet.
    const double from = isPlaying() ? 0.0 : Position();
    playing_ = true;
    paused_ = false;
    playId_ = NextPlayId();
    expectedPosition_ = from;
    Send(MixCommand::Op::Play, from, playId_);
}

void AudioSource::Pause() {
    Sync();
    if (!isPlaying()) return;
    expectedPosition_ = Position();
    paused_ = true;
    Send(MixCommand::Op::Pause);
}

void AudioSource::UnPause() {
    Sync();
    if (!isPaused()) return;
    expectedPosition_ = Position();
    paused_ = false;
    Send(MixCommand::Op::Resume);
}

void AudioSource::Stop() {
    Sync();
    playing_ = false;
    paused_ = false;
    expectedPosition_ = 0.0;
    Send(MixCommand::Op::Stop);
}

bool AudioSource::isPlaying() const {
    return playing_ && !paused_ && !Ended();
}

float AudioSource::time() const {
    // Position counts frames of the clip the mixer was given, which can differ from a newly
    // assigned field until the next Sync.
    const AudioClip* c = sentClip_ ? sentClip_.get() : clip.get();
    if (!c || c->frequency() <= 0) return 0.0f;
    return static_cast<float>(Position() / c->frequency());
}

void AudioSource::SetTime(float seconds) {
    Sync();
    if (!clip || clip->samples() <= 0) return;
    // NaN and infinity become 0, because clamp would let NaN through. In a clip of 441000 frames
    // at 44100 Hz, 20 s gives 882000, held to the last frame, 440999.
    double frame = std::isfinite(seconds) ? static_cast<double>(seconds) * clip->frequency() : 0.0;
    frame = std::clamp(frame, 0.0, static_cast<double>(clip->samples() - 1));
    expectedPosition_ = frame;
    Send(MixCommand::Op::Seek, frame);
}

void AudioSource::GetOutputData(std::span<float> samples, int channel) const {
    // Until the attach is applied, the voice may still carry a former owner's output.
    if (!system_ || voice_ < 0 || system_->mixer_->appliedSeq() < attachSeq_) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        return;
    }
    system_->mixer_->ReadOutput(voice_, samples, channel);
}

void AudioSource::GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) const {
    if (!analyzer_) analyzer_ = std::make_unique<SpectrumAnalyzer>();
    // N bins need 2N samples: 512 bins read the last 1024. Buffer and analyzer are reused, so two
    // threads must not call this on one source at once, although it is const.
    spectrumInput_.resize(samples.size() * 2);
    GetOutputData(spectrumInput_, channel);
    analyzer_->Analyze(spectrumInput_, samples, window);
}

void AudioSource::Dump(nlohmann::json& out) const {
    out["clip"] = clip ? nlohmann::json(clip->name()) : nlohmann::json(nullptr);
    out["time"] = time();
    out["isPlaying"] = isPlaying();
    out["loop"] = loop;
    out["mute"] = mute;
}

}  // namespace engine
