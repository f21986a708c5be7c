#pragma once
// Runs file work away from the user-interface thread, one job at a time: a share that drops can
// hold a file call for its whole timeout, and the menu, the popup and the polls must go on
// meanwhile. A job that hangs keeps the worker busy; nothing else is started until it returns,
// so hung calls never stack up.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class FileWorker {
public:
    virtual ~FileWorker() = default;
    // Hands the job over unless the last one is still running: false then, and nothing starts.
    virtual bool start(std::function<void()> job) = 0;
    // The last job has returned (or none was started).
    virtual bool idle() = 0;
    // Waits at most `ms` for the last job to return; whether it has.
    virtual bool waitIdle(std::uint32_t ms) = 0;
};

// Runs each job at once, on the caller's thread: for the tests' fakes, whose files never hang.
class InlineFileWorker final : public FileWorker {
public:
    bool start(std::function<void()> job) override {
        job();
        return true;
    }
    bool idle() override { return true; }
    bool waitIdle(std::uint32_t) override { return true; }
};

// One thread that sleeps until it is handed a job. At the end of the program a job still
// running is left to the process's exit instead of being waited for.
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
    // Shared with the thread, which may outlive this object while a job hangs at exit.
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
