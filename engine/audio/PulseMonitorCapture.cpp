/*
 * Records mono sound on a detached thread and turns the newest samples into magnitudes on request.
 * SetUp opens the stream and starts Run, which slides each block into a window guarded by a mutex.
 * ReadMagnitudes copies that window under the lock and analyzes the copy after releasing it, so
 * the transform never holds up the recording.
 */
#include "engine/audio/PulseMonitorCapture.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

PulseMonitorCapture::PulseMonitorCapture(std::string source) : source_(std::move(source)) {}

PulseMonitorCapture::~PulseMonitorCapture() {
    Stop();
}

void PulseMonitorCapture::SetUp() {
    Stop();
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = kRate;
    spec.channels = 1;
    // Small fragments keep the magnitudes current with the picture.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    // 1024 floats are 4096 bytes, about 21 ms of mono sound at 48 kHz.
    attr.fragsize = static_cast<uint32_t>(kBins * sizeof(float));
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Auralume", PA_STREAM_RECORD, source_.c_str(),
                                      "output capture", &spec, nullptr, &attr, &error);
    // Thrown before shared_ is set, so a failed start leaves the capture stopped.
    if (!stream) throw std::runtime_error(std::string("no sound server: ") + pa_strerror(error));
    shared_ = std::make_shared<Shared>();
    shared_->stream = stream;
    shared_->recent.assign(2 * kBins, 0.0f);
    std::thread(Run, shared_).detach();
}

// Takes its pointer by value, which keeps the state alive after Stop has dropped the other
// reference.
void PulseMonitorCapture::Run(std::shared_ptr<Shared> shared) {
    std::vector<float> block(kBins / 2);
    while (!shared->stop.load(std::memory_order_relaxed)) {
        int error = 0;
        // Blocks without holding the mutex, so ReadMagnitudes can go on using the last window
        // meanwhile.
        if (pa_simple_read(shared->stream, block.data(), block.size() * sizeof(float), &error) <
            0) {
            std::lock_guard lock(shared->mutex);
            shared->error = std::string("capture read failed: ") + pa_strerror(error);
            break;
        }
        std::lock_guard lock(shared->mutex);
        auto& recent = shared->recent;
        // Drops the oldest 512 of 2048 samples to make room at the end.
        std::move(recent.begin() + static_cast<ptrdiff_t>(block.size()), recent.end(),
                  recent.begin());
        std::copy(block.begin(), block.end(), recent.end() - static_cast<ptrdiff_t>(block.size()));
        shared->filled = true;
    }
    pa_simple_free(shared->stream);
}

void PulseMonitorCapture::ReadMagnitudes(std::vector<float>& magnitudes) {
    if (!shared_) throw std::runtime_error("capture not set up");
    {
        std::lock_guard lock(shared_->mutex);
        // A failed read ends the thread, so this error keeps being thrown until SetUp starts
        // afresh or Stop drops the state.
        if (!shared_->error.empty()) throw std::runtime_error(shared_->error);
        if (!shared_->filled) {
            magnitudes.clear();
            return;
        }
        samples_.assign(shared_->recent.begin(), shared_->recent.end());
    }
    magnitudes.resize(kBins);
    analyzer_.Analyze(samples_, magnitudes, FFTWindow::BlackmanHarris);
}

void PulseMonitorCapture::Stop() {
    if (!shared_) return;
    shared_->stop.store(true);
    shared_.reset();
}

}  // namespace engine
