/*
 * Runs queued store writes one at a time on a worker thread. Submit queues a job, Run writes it
 * outside the lock and files the result, and TakeResults hands the results to the caller. The
 * queue, the results and the busy and stopping flags are shared under one mutex.
 */
#include "engine/storage/StoreWriter.h"

#include "engine/storage/KeyValueStore.h"

namespace engine {

StoreWriter::StoreWriter() : worker_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
    {
        // Set under the mutex, so the worker cannot check its wait condition, miss the flag and
        // then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopFlag_.store(true);
    BackgroundWork::Nudge();
    wake_.notify_all();
    worker_.join();
}

void StoreWriter::Submit(std::filesystem::path file, std::string text, uint64_t changes) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(file), std::move(text), changes, BackgroundWork::Begin()});
    }
    wake_.notify_all();
}

std::vector<StoreWriter::Result> StoreWriter::TakeResults() {
    std::lock_guard lock(mutex_);
    std::vector<Result> taken;
    taken.swap(results_);
    return taken;
}

void StoreWriter::Drain() {
    stopFlag_.store(true);
    BackgroundWork::Nudge();
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job being written has already been popped, and busy_
    // stands for it.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    stopFlag_.store(false);
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping ends the loop only once the queue is empty, so jobs still waiting at
        // destruction get written.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job.work.AwaitTurn(&stopFlag_);
        Result result{job.file, job.changes, KeyValueStore::WriteFile(job.file, job.text)};
        lock.lock();
        results_.push_back(std::move(result));
        busy_ = false;
        // Released with the result in place: whoever waited for the work finds it.
        job.work.Release();
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
