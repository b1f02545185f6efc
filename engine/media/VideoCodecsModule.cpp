/*
 * Opens the first candidate path that is a regular file as a shared library and calls its factory
 * for the codecs. The load runs once, on a worker or inside the first Get, and sets either codecs_
 * or failure_. Get waits for it to finish before reading them.
 */
#include "engine/media/VideoCodecsModule.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

VideoCodecsModule::VideoCodecsModule(std::vector<std::filesystem::path> candidates)
    : candidates_(std::move(candidates)) {}

VideoCodecsModule::~VideoCodecsModule() {
    // Destroying a joinable std::thread terminates the process, and the worker still uses this
    // object.
    if (worker_.joinable()) worker_.join();
}

void VideoCodecsModule::LoadInBackground() {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    worker_ = std::thread([this] { Load(); });
}

VideoCodecs* VideoCodecsModule::Get(std::string& error) {
    {
        // Held through the load or the join, so a second caller waits too; Load must therefore
        // never lock mutex_.
        std::lock_guard lock(mutex_);
        if (!started_) {
            started_ = true;
            Load();
        } else if (worker_.joinable()) {
            worker_.join();
        }
    }
    if (!codecs_) error = failure_;
    return codecs_;
}

void VideoCodecsModule::Load() {
    std::filesystem::path found;
    for (const auto& candidate : candidates_) {
        std::error_code ec;
        // With ec, a path that cannot be examined counts as absent instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            found = candidate;
            break;
        }
    }
    // The reason for the user is short; the log says where and why.
    if (found.empty()) {
        std::string looked;
        for (const auto& candidate : candidates_)
            looked += (looked.empty() ? "" : ", ") + candidate.string();
        Log::Error("video module: none found (looked for " + looked + ")");
        failure_ = "the video module is missing";
        return;
    }
    // Never closed: the codecs' objects run its code until the process ends.
    void* handle = dlopen(found.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* factory = handle ? dlsym(handle, kVideoCodecsFactorySymbol) : nullptr;
    if (factory) codecs_ = reinterpret_cast<VideoCodecsFactory>(factory)();
    if (codecs_) {
        Log::Info("video module loaded: " + found.string());
    } else {
        // dlerror explains only a failed dlopen or dlsym, not a factory that returned null.
        const char* why = handle && factory ? "it made no codecs" : dlerror();
        Log::Error("video module: " + found.string() +
                   " cannot be loaded: " + (why ? why : "unknown reason"));
        failure_ = "the video module cannot be loaded";
    }
}

}  // namespace engine
