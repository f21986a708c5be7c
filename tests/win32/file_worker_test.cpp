// The program's file worker: one job at a time, never a second while one hangs, waited for only
// as long as asked, and an exit that does not wait for a hung job.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

#include "win32/handles.h"
#include "win32/system/win32_file_worker.h"

TEST(FileWorkerTest, OneJobAtATimeAndAHungOneHoldsOnlyTheWorker) {
    KernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> ran{0};
    Win32FileWorker worker;
    EXPECT_TRUE(worker.idle());
    ASSERT_TRUE(worker.start([&] {
        WaitForSingleObject(release.get(), 10000);
        ++ran;
    }));
    EXPECT_FALSE(worker.start([&] { ran += 100; })) << "a second job while the first hangs";
    const DWORD before = GetTickCount();
    EXPECT_FALSE(worker.waitIdle(100));
    EXPECT_GE(GetTickCount() - before, 90u);
    EXPECT_FALSE(worker.idle());
    SetEvent(release.get());
    EXPECT_TRUE(worker.waitIdle(5000));
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(worker.start([&] { ++ran; }));
    EXPECT_TRUE(worker.waitIdle(5000));
    EXPECT_EQ(ran, 2);
}

TEST(FileWorkerTest, TheEndDoesNotWaitForAHungJob) {
    // Kept past the worker: the job still holds it when the worker is gone.
    static KernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const DWORD before = GetTickCount();
    {
        Win32FileWorker worker;
        ASSERT_TRUE(worker.start([] { WaitForSingleObject(release.get(), 10000); }));
    }
    EXPECT_LT(GetTickCount() - before, 1000u);
    SetEvent(release.get());
}
