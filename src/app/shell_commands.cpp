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
