#pragma once
// Runs file work away from the user-interface thread, one job at a time: a share that drops can
// hold a file call for its whole timeout, and the menu, the popup and the polls must go on
// meanwhile. A job that hangs keeps the worker busy; nothing else is started until it returns,
// so hung calls never stack up. The program's worker is the Win32 layer's (win32_file_worker.h).
#include <cstdint>
#include <functional>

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
