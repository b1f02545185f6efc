/*
 * Mixes the attached voices block by block and reports back to the main thread through atomics.
 * Transport changes arrive in a queue that is drained at the start of a block, while volume, mute
 * and loop are read straight from shared parameters. Each voice resamples its clip, records the
 * result in its own history and adds it to the output. The clock counts mixed frames and ties the
 * histories together, and the applied sequence number tells the main thread when a replaced reader
 * can be freed.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

Mixer::Mixer() = default;

uint64_t Mixer::Send(MixCommand command) {
    command.seq = nextSeq_;
    // The number is used up only when the push succeeds, so queued commands are numbered without
    // gaps. Numbering starts at 1, which leaves 0 free to mean failure.
    if (!commands_.TryPush(command)) return 0;
    return nextSeq_++;
}

void Mixer::ReadOutput(int voice, std::span<float> out, int channel) const {
    const auto& p = published_[static_cast<size_t>(voice)];
    const VoiceParams& params = params_[static_cast<size_t>(voice)];
    // A voice that never reaches the speakers (the microphone's silent group) has no output
    // between it and the listener: it is seen as it is mixed.
    const bool heard = !params.mute.load(std::memory_order_relaxed) &&
                       !params.silent.load(std::memory_order_relaxed) &&
                       params.groupVolume.load(std::memory_order_relaxed) > 0.0f;
    // Pairs with the release in Mix: a clock value seen here comes with the history written before
    // it.
    const uint64_t clock = clock_.load(std::memory_order_acquire);
    history_[static_cast<size_t>(voice)].Read(
        out, channel, clock, p.firstFrame.load(std::memory_order_relaxed),
        heard ? outputDelay_.load(std::memory_order_relaxed) : 0);
}

void Mixer::Apply(const MixCommand& c) {
    Voice& v = voices_[static_cast<size_t>(c.voice)];
    switch (c.op) {
        case MixCommand::Op::Attach:
            v = Voice{};
            v.attached = true;
            // Marks where the new owner's frames begin, so that reads of the history can tell them
            // from those of the voice's previous owner.
            published_[static_cast<size_t>(c.voice)].firstFrame.store(
                clock_.load(std::memory_order_relaxed), std::memory_order_relaxed);
            break;
        case MixCommand::Op::Detach:
            v = Voice{};
            break;
        case MixCommand::Op::SetReader:
            // A new reader leaves the voice stopped at frame 0, so Play has to be sent after
            // SetReader. Play on a voice without a reader does not start it.
            v.reader = c.reader;
            v.samples = c.samples;
            v.step = c.step;
            v.position = 0.0;
            v.playing = false;
            v.paused = false;
            break;
        case MixCommand::Op::Play:
            v.playing = v.reader != nullptr;
            v.paused = false;
            v.position = c.position;
            v.playId = c.playId;
            break;
        case MixCommand::Op::Pause:
            v.paused = v.playing;
            break;
        case MixCommand::Op::Resume:
            v.paused = false;
            break;
        case MixCommand::Op::Stop:
            v.playing = false;
            v.paused = false;
            v.position = 0.0;
            break;
        case MixCommand::Op::Seek:
            v.position = c.position;
            break;
        case MixCommand::Op::SetLength:
            v.samples = c.samples;
            break;
    }
    published_[static_cast<size_t>(c.voice)].position.store(v.position, std::memory_order_relaxed);
}

void Mixer::Mix(float* out, int frames) {
    while (auto command = commands_.TryPop()) {
        Apply(*command);
        lastApplied_ = command->seq;
    }
    if (out) std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    for (int i = 0; i < kMaxVoices; ++i)
        if (voices_[static_cast<size_t>(i)].attached) MixVoice(i, out, frames);
    if (out)
        if (SampleRing* tap = tap_.load(std::memory_order_acquire))
            tap->Write(out, static_cast<size_t>(frames) * 2);
    clock_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_release);
    // Stored after the voices are mixed, not when the commands are applied: by then this block has
    // finished with the readers it used, and later blocks use the new ones.
    applied_.store(lastApplied_, std::memory_order_release);
}

void Mixer::EndVoice(int index) {
    Voice& v = voices_[static_cast<size_t>(index)];
    v.playing = false;
    v.position = 0.0;
    // Publishing the play's id, not a flag, lets the main thread tell the end of this play from
    // that of an earlier one. Stop does not publish it.
    published_[static_cast<size_t>(index)].endedPlayId.store(v.playId, std::memory_order_relaxed);
}

void Mixer::MixVoice(int index, float* out, int frames) {
    Voice& v = voices_[static_cast<size_t>(index)];
    const VoiceParams& p = params_[static_cast<size_t>(index)];
    OutputHistory& history = history_[static_cast<size_t>(index)];
    const float volume = std::clamp(Finite(p.volume.load(std::memory_order_relaxed)), 0.0f, 1.0f);
    const float group =
        std::clamp(Finite(p.groupVolume.load(std::memory_order_relaxed)), 0.0f, 1.0f);
    const bool audible =
        !p.mute.load(std::memory_order_relaxed) && !p.silent.load(std::memory_order_relaxed);
    const bool loop = p.loop.load(std::memory_order_relaxed);
    const uint64_t clock = clock_.load(std::memory_order_relaxed);
    if (v.playing && v.reader && v.reader->Ended()) EndVoice(index);

    for (int j = 0; j < frames; ++j) {
        float left = 0.0f;
        float right = 0.0f;
        if (v.playing && !v.paused && v.reader && v.samples > 0) {
            const auto i = static_cast<int64_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(i));
            v.reader->Frame(i, left, right);
            left = Finite(left);
            right = Finite(right);
            // Blends linearly between neighbouring frames. A 24 kHz clip in a 48 kHz mix has step
            // 0.5; at position 2.5, with frame 2 at 0.2 and frame 3 at 0.6, the result is 0.4.
            // Past the last frame, the neighbour is frame 0 when looping, otherwise the last frame
            // again.
            if (frac > 0.0f) {
                int64_t next = i + 1;
                if (next >= v.samples) next = loop ? 0 : i;
                float nl = 0.0f;
                float nr = 0.0f;
                v.reader->Frame(next, nl, nr);
                left += (Finite(nl) - left) * frac;
                right += (Finite(nr) - right) * frac;
            }
            left *= volume;
            right *= volume;
            v.position += v.step;
            if (v.position >= static_cast<double>(v.samples)) {
                if (loop) {
                    // Keeps the overshoot, so the loop stays in time: with 100 frames, 99.5 + 0.75
                    // = 100.25 wraps to 0.25. It also holds for a step longer than the clip.
                    v.position = std::fmod(v.position, static_cast<double>(v.samples));
                } else {
                    EndVoice(index);
                }
            }
        }
        // Includes the voice's volume but not its group's volume or mute, so a muted voice can
        // still be analysed. Stopped and paused voices write zeros, which keeps the history in
        // line with the clock.
        history.Write(clock + static_cast<uint64_t>(j), left, right);
        if (out && audible) {
            out[2 * j] += left * group;
            out[2 * j + 1] += right * group;
        }
    }
    published_[static_cast<size_t>(index)].position.store(v.position, std::memory_order_relaxed);
}

}  // namespace engine
