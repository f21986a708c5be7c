#pragma once
// The program's FileWorker (layers/file_worker.h): one thread that sleeps on an event until it
// is handed a job. At the end of the program a job still running is left to the process's exit
// instead of being waited for.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "layers/file_worker.h"
#include "win32/handles.h"

class Win32FileWorker final : public FileWorker {
public:
    Win32FileWorker();
    ~Win32FileWorker() override;
    Win32FileWorker(const Win32FileWorker&) = delete;
    Win32FileWorker& operator=(const Win32FileWorker&) = delete;

    bool start(std::function<void()> job) override;
    bool idle() override;
    bool waitIdle(std::uint32_t ms) override;

private:
    // Shared with the thread, which may outlive this object while a job hangs at exit.
    struct Shared {
        KernelHandle wake{CreateEventW(nullptr, FALSE, FALSE, nullptr)};  // a job or the end
        KernelHandle idle{CreateEventW(nullptr, TRUE, TRUE, nullptr)};   // no job running
        std::mutex mutex;
        std::function<void()> job;
        bool stop = false;
    };
    static void run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
};
