#pragma once
// A FileWorker on a thread of the standard library, for the portable tests: the same contract as
// the program's Win32 worker, one job at a time on one thread that sleeps between jobs.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "layers/file_worker.h"

class ThreadFileWorker final : public FileWorker {
public:
    ThreadFileWorker();
    ~ThreadFileWorker() override;
    ThreadFileWorker(const ThreadFileWorker&) = delete;
    ThreadFileWorker& operator=(const ThreadFileWorker&) = delete;

    bool start(std::function<void()> job) override;
    bool idle() override;
    bool waitIdle(std::uint32_t ms) override;

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable done;
        std::function<void()> job;
        bool running = false;
        bool stop = false;
    };
    static void run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
};
