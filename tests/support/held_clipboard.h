/*
 * Starts a thread that opens the clipboard and keeps it until the destructor releases and joins
 * it, so the same thread opens and closes it.
 */
#pragma once
// The clipboard held open by another thread, as another program would hold it, while this lives.
#include <windows.h>

#include <atomic>
#include <thread>

class HeldClipboard {
public:
    HeldClipboard() {
        holder_ = std::thread([this] {
            HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            opened_ = OpenClipboard(window) != FALSE;
            // Set after opened_, and even when opening failed, so the constructor's wait ends and
            // opened() is settled by then.
            ready_ = true;
            while (!release_) Sleep(5);
            if (opened_) CloseClipboard();
            DestroyWindow(window);
        });
        while (!ready_) Sleep(1);
    }
    ~HeldClipboard() {
        release_ = true;
        holder_.join();
    }
    HeldClipboard(const HeldClipboard&) = delete;
    HeldClipboard& operator=(const HeldClipboard&) = delete;
    bool opened() const { return opened_; }

private:
    std::atomic<bool> ready_{false}, release_{false}, opened_{false};
    std::thread holder_;
};
