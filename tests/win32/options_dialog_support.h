#pragma once
// Opens the real options dialog in this process on a prepared shared state and drives its
// controls as a user does: messages to the controls, with the notifications they send.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "core/shared_state.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "win32/options/options_dialog.h"

// Handles this thread's waiting messages.
void pumpMessages();
std::string textOf(HWND window);  // code page 932 bytes
bool enabled(HWND window);
int chosen(HWND list);  // -1 for none; list boxes and drop-down lists
int entryCount(HWND list);
std::string entryText(HWND list, int index);
int heightOf(HWND window);
bool checked(HWND button);
int trackPosition(HWND bar);
// Whether the debug log holds an entry containing `message`.
bool logHolds(const std::string& message);

class OptionsDialogTest : public CoreTest {
public:
    using CoreTest::dialogs;
    using CoreTest::pickers;
    OptionsDialogTest();
    ~OptionsDialogTest() override;

    // The shared state as after loading a settings file with these values.
    void prepareSharedState();
    void open();
    HWND c(int id) const { return dialog->control(id); }
    void click(int id);
    void chooseEntry(int id, int index);
    void type(int id, const std::string& text);
    void moveBar(int id, int position);
    // Whether the dialog has closed and told its owner so.
    bool closedAndOwnerTold();

    TempFolder folder;
    FakeWindowSystem windows;
    HWND owner = nullptr;
    std::unique_ptr<TfmOption> dialog;
};
