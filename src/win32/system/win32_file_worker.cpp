#include "win32/system/win32_file_worker.h"

#include <utility>

Win32FileWorker::Win32FileWorker() : thread_(&Win32FileWorker::run, shared_) {}

Win32FileWorker::~Win32FileWorker() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    SetEvent(shared_->wake.get());
    // A job stuck in a file call would hold the exit for the share's timeout.
    if (idle())
        thread_.join();
    else
        thread_.detach();
}

bool Win32FileWorker::start(std::function<void()> job) {
    {
        std::lock_guard lock(shared_->mutex);
        if (!idle()) return false;
        shared_->job = std::move(job);
        ResetEvent(shared_->idle.get());
    }
    SetEvent(shared_->wake.get());
    return true;
}

bool Win32FileWorker::idle() { return waitIdle(0); }

bool Win32FileWorker::waitIdle(std::uint32_t ms) {
    return WaitForSingleObject(shared_->idle.get(), ms) == WAIT_OBJECT_0;
}

void Win32FileWorker::run(std::shared_ptr<Shared> shared) {
    for (;;) {
        WaitForSingleObject(shared->wake.get(), INFINITE);
        std::function<void()> job;
        {
            std::lock_guard lock(shared->mutex);
            if (shared->stop) return;
            job = std::move(shared->job);
            shared->job = nullptr;
        }
        if (!job) continue;
        try {
            job();
        } catch (...) {
            // A job reports its own failures in its results; nothing may end the thread.
        }
        SetEvent(shared->idle.get());
    }
}
