/*
 * Runs jobs one at a time on a single thread, which shares with its callers only a mutex-guarded
 * state. Handing over a job sets running, and the thread clears it once the job returns or throws.
 */
#include "support/thread_file_worker.h"

#include <chrono>
#include <utility>

ThreadFileWorker::ThreadFileWorker() : thread_(&ThreadFileWorker::run, shared_) {}

ThreadFileWorker::~ThreadFileWorker() {
    bool hung = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        // Also true for a job accepted but not yet taken; the thread then sees stop first and
        // drops it.
        hung = shared_->running;
    }
    shared_->wake.notify_one();
    // A job stuck in a file call would hold the exit for the share's timeout.
    if (hung)
        thread_.detach();
    else
        thread_.join();
}

bool ThreadFileWorker::start(std::function<void()> job) {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->running) return false;
        shared_->job = std::move(job);
        shared_->running = true;
    }
    shared_->wake.notify_one();
    return true;
}

bool ThreadFileWorker::idle() {
    std::lock_guard lock(shared_->mutex);
    return !shared_->running;
}

bool ThreadFileWorker::waitIdle(std::uint32_t ms) {
    std::unique_lock lock(shared_->mutex);
    return shared_->done.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !shared_->running; });
}

// Takes its own reference to the state, so a detached thread can outlive the worker.
void ThreadFileWorker::run(std::shared_ptr<Shared> shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->stop || shared->job; });
        if (shared->stop) return;
        std::function<void()> job = std::move(shared->job);
        // A moved-from function may still test non-empty, which would pass the wait again with no
        // new job.
        shared->job = nullptr;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A job reports its own failures in its results; nothing may end the thread.
        }
        lock.lock();
        shared->running = false;
        shared->done.notify_all();
    }
}
