/*
 * Checks what the readme and web site commands hand to the shell, and which message they give when
 * the file is not there. The files are real ones in a temporary folder, while the shell and the
 * dialogs only record. Each test lays out the disk, runs a command and reads the records, which
 * add up over the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell_commands.h"
#include "core/services.h"
#include "support/fake_platform.h"

class AppShellCommands : public CoreTest {
protected:
    TempFolder folder;
    // Only names the folder, so each test decides what exists on disk. The space in the name makes
    // quoting matter, and the trailing separator lets file names be appended directly.
    AppShellCommands() { services().executableFolder = folder.path() + "Program Files" + separator(); }
    static std::string separator() { return std::string(1, static_cast<char>(std::filesystem::path::preferred_separator)); }
};

TEST_F(AppShellCommands, ReadmeOpensInNotepadAsOneQuotedPath) {
    std::filesystem::create_directory(services().executableFolder);
    std::ofstream(services().executableFolder + "readme.txt") << "x";
    fcOpenReadme();
    ASSERT_EQ(shell.startedPrograms.size(), 1u);
    EXPECT_EQ(shell.startedPrograms[0], "notepad.exe \"" + services().executableFolder + "readme.txt\"");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AppShellCommands, MissingReadmeIsReportedAndNothingStarts) {
    // A folder named readme.txt is no readme either.
    std::filesystem::create_directories(services().executableFolder + "readme.txt");
    fcOpenReadme();
    EXPECT_TRUE(shell.startedPrograms.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "readme.txtがカレントディレクトリに存在しないため、表示できません。");
}

TEST_F(AppShellCommands, WebSiteOpensTheBuildsAddressOrElseTheGuideBesideTheExecutable) {
    const std::string guideFolder = services().executableFolder + "guide";
    const std::string guide = guideFolder + separator() + "index.html";

    openWebSite("https://example.org/zapito/");
    EXPECT_EQ(shell.openedAddresses, std::vector<std::string>{"https://example.org/zapito/"});
    EXPECT_TRUE(shell.openedDocuments.empty());

    // No address: the guide, which is not there yet (a folder of its name does not count).
    std::filesystem::create_directories(guide);
    openWebSite("");
    EXPECT_TRUE(shell.openedDocuments.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "guide\\index.htmlが実行ファイルのフォルダに存在しないため、表示できません。");

    // The folder made above occupies the name, and a stream cannot open a folder for writing. Its
    // parent stays for the new file.
    std::filesystem::remove(guide);
    std::ofstream(guide) << "<html></html>";
    openWebSite("");
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string>{guide});
    // Still the one address and the one message from the earlier steps.
    EXPECT_EQ(shell.openedAddresses.size(), 1u);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}
