#pragma once
// Fakes of the platform services, and the fixture every core test starts from:
// the shared state, the diagnostic ring and the layer-name table as at program start.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/services.h"
#include "support/std_file_store.h"

class FakeUtcClock final : public UtcClock {
public:
    UtcTime now{2008, 3, 7, 9, 5, 2};
    UtcTime nowUtc() override { return now; }
};

class FakeTickClock final : public TickClock {
public:
    std::uint32_t now = 5000;
    std::uint32_t nowMs() override { return now; }
};

class FakeDialogs final : public UserDialogs {
public:
    std::vector<std::string> messages;  // plain message boxes, in order
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    bool answerYes = true;
    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string& text) override {
        questions.push_back(text);
        return answerYes;
    }
    void showError(const std::string& text) override { errors.push_back(text); }
};

class FakeShell final : public Shell {
public:
    std::vector<std::string> openedDocuments, openedAddresses, startedPrograms, openedFolders;
    int folderResult = 42;  // what the shell answers for a folder
    void openDocument(const std::string& path) override { openedDocuments.push_back(path); }
    void openAddress(const std::string& address) override { openedAddresses.push_back(address); }
    void startProgram(const std::string& program, const std::string& parameters) override {
        startedPrograms.push_back(program + " " + parameters);
    }
    int openFolder(const std::string& path) override {
        openedFolders.push_back(path);
        return folderResult;
    }
};

// Answers the pickers from queues a test fills; an empty queue answers "cancelled".
class FakePickers final : public PickerDialogs {
public:
    std::deque<std::optional<std::string>> files;
    std::deque<std::optional<Colour>> colours;
    std::vector<Colour> colourStarts;  // where each colour pick started
    int filePicks = 0;
    std::vector<FileFilter> lastFilters;  // what the last file pick offered
    std::optional<std::string> pickFile(const std::vector<FileFilter>& filters) override {
        ++filePicks;
        lastFilters = filters;
        return next(files);
    }
    std::optional<Colour> pickColour(Colour start) override {
        colourStarts.push_back(start);
        return next(colours);
    }

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        std::optional<T> answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

class FakeFontCatalog final : public FontCatalog {
public:
    std::vector<std::string> families{"ＭＳ ゴシック", "Arial", "ＭＳ Ｐゴシック", "Tahoma"};
    std::vector<std::string> installedFamilies() override { return families; }
};

class FakeDisplays final : public Displays {
public:
    std::vector<Monitor> list;
    int asked = 0;
    std::vector<Monitor> monitors() override {
        ++asked;
        return list;
    }
};

// The real store, except for setting.ini beside the executable: it reads only while not
// `held` (a backup or sync tool holds it), the system cannot even tell whether it is there
// while `lookupFails` (a share gone for a moment), and the next `throwingReads` reads throw.
class HeldSettingsStore final : public FileStore {
public:
    bool held = true;
    bool lookupFails = false;
    int throwingReads = 0;
    FileKind fileKind(const std::string& path) override;
    std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) override;
    std::optional<std::string> readStart(const std::string& path, std::size_t maxBytes) override {
        return real_.readStart(path, maxBytes);
    }
    bool writeFile(const std::string& path, const std::string& bytes) override { return real_.writeFile(path, bytes); }
    bool replaceFile(const std::string& path, const std::string& bytes) override {
        return real_.replaceFile(path, bytes);
    }

private:
    StdFileStore real_;
};

// Base fixture: fresh program state and fake services; files go to the real file system.
class CoreTest : public ::testing::Test {
protected:
    CoreTest();
    ~CoreTest() override;

    FakeUtcClock utcClock;
    FakeTickClock tickClock;
    FakeDialogs dialogs;
    FakeShell shell;
    FakePickers pickers;
    FakeFontCatalog fonts;
    StdFileStore files;
};

// A fresh empty folder for one test, removed afterwards; path() ends in a separator.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

// Runs the test body with the process's current folder set to `folder`, restoring it afterwards.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous_;
};
