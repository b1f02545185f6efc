#include "engine/audio/PulseMonitorCapture.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

PulseMonitorCapture::PulseMonitorCapture(std::string source)
    : source_(std::move(source)), recent_(2 * kBins, 0.0f) {}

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
    attr.fragsize = static_cast<uint32_t>(kBins * sizeof(float));
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Auralume", PA_STREAM_RECORD, source_.c_str(),
                            "output capture", &spec, nullptr, &attr, &error);
    if (!stream_) throw std::runtime_error(std::string("no sound server: ") + pa_strerror(error));
    {
        std::lock_guard lock(mutex_);
        std::fill(recent_.begin(), recent_.end(), 0.0f);
        filled_ = false;
        error_.clear();
    }
    stop_.store(false);
    reader_ = std::thread([this] { Run(); });
}

void PulseMonitorCapture::Run() {
    std::vector<float> block(kBins / 2);
    while (!stop_.load(std::memory_order_relaxed)) {
        int error = 0;
        if (pa_simple_read(stream_, block.data(), block.size() * sizeof(float), &error) < 0) {
            std::lock_guard lock(mutex_);
            error_ = std::string("capture read failed: ") + pa_strerror(error);
            return;
        }
        std::lock_guard lock(mutex_);
        std::move(recent_.begin() + static_cast<ptrdiff_t>(block.size()), recent_.end(),
                  recent_.begin());
        std::copy(block.begin(), block.end(), recent_.end() - static_cast<ptrdiff_t>(block.size()));
        filled_ = true;
    }
}

std::vector<float> PulseMonitorCapture::ReadMagnitudes() {
    if (!stream_) throw std::runtime_error("capture not set up");
    std::vector<float> samples;
    {
        std::lock_guard lock(mutex_);
        if (!error_.empty()) throw std::runtime_error(error_);
        if (!filled_) return {};
        samples = recent_;
    }
    std::vector<float> magnitudes(kBins);
    analyzer_.Analyze(samples, magnitudes, FFTWindow::BlackmanHarris);
    return magnitudes;
}

void PulseMonitorCapture::Stop() {
    if (!stream_) return;
    stop_.store(true);
    // A read returns within one fragment, so this is short.
    if (reader_.joinable()) reader_.join();
    pa_simple_free(stream_);
    stream_ = nullptr;
}

}  // namespace engine
