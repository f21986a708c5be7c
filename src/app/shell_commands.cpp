#include "app/shell_commands.h"

#include "core/services.h"

void fcOpenReadme() {
    const std::string path = services().executableFolder + "readme.txt";
    if (!services().files->isRegularFile(path)) {
        services().dialogs->showMessage("readme.txtがカレントディレクトリに存在しないため、表示できません。");
        return;
    }
    // Quoted, so that a folder with spaces (C:\Program Files\...) still reaches Notepad as one path.
    services().shell->startProgram("notepad.exe", "\"" + path + "\"");
}

void openWebSite(const std::string& address) {
    if (!address.empty()) {
        services().shell->openAddress(address);
        return;
    }
    const std::string& folder = services().executableFolder;
    // The folder ends in the platform's separator; the guide's subfolder takes the same one.
    const char separator = folder.empty() ? '\\' : folder.back();
    const std::string guide = folder + "guide" + separator + "index.html";
    if (!services().files->isRegularFile(guide)) {
        services().dialogs->showMessage("guide\\index.htmlが実行ファイルのフォルダに存在しないため、表示できません。");
        return;
    }
    services().shell->openDocument(guide);
}
