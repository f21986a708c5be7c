#pragma once
// The Win32 implementations of the core's platform services, installed once by the program entry.
#include <optional>
#include <string>

#include "core/platform.h"

class Win32UtcClock final : public UtcClock {
public:
    UtcTime nowUtc() override;
};

class Win32Dialogs final : public UserDialogs {
public:
    void showMessage(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    void showError(const std::string& text) override;
};

class Win32Shell final : public Shell {
public:
    void openDocument(const std::string& path) override;
    void openAddress(const std::string& address) override;
    void startProgram(const std::string& program, const std::string& parameters) override;
    int openFolder(const std::string& path) override;
};

class Win32Pickers final : public PickerDialogs {
public:
    std::optional<std::string> pickFile(const std::vector<FileFilter>& filters) override;
    std::optional<Colour> pickColour(Colour start) override;
};

class Win32FontCatalog final : public FontCatalog {
public:
    std::vector<std::string> installedFamilies() override;
};

// The type list of a file-open dialog: label and patterns of each entry, each ended by a NUL,
// and one more NUL after the last.
std::wstring openFileFilter(const std::vector<FileFilter>& filters);

// The path of a file the user picked as the core holds it: exact in code page 932, or else by its
// short name (C:\Users\JOSE~1\names.jwf). Nothing, after a message box that says why, where
// the volume gives it no short name.
std::optional<std::string> pickedFilePath(const std::wstring& file);

// Puts the Win32 services and the executable's folder into services(). They live for the whole run.
void installWin32Services();
