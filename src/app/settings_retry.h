#pragma once
// A setting.ini that could not be read at start-up (a backup or sync tool holding it at logon)
// is tried again about once a second until it reads. Settings changed in the meantime are kept;
// every other one takes the file's value.

enum class SettingsRetry {
    done,      // nothing to try: the file was read, or there is none
    loaded,    // read now; the layer-name files are the same, nothing else to redo
    reloaded,  // read now, and the layer names were read again from the file it now names
    again,     // still unreadable
};

// One try; the main window's timer calls it until it returns anything but `again`.
SettingsRetry retryUnreadSettings();

// For the options dialog's OK, with the dialog's values already in the shared state: a file
// still unread is tried once more and taken up as above, the dialog's changes kept. Throws
// AppError, saying the file cannot be read yet, while it still cannot be read.
void takeUpUnreadSettingsBeforeSave();
