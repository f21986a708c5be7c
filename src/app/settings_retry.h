#pragma once
// A setting.ini that could not be read at start-up (a backup or sync tool holding it at logon)
// is tried again about once a second, until it reads or a setting is changed in this run: a
// load then would undo the change.

enum class SettingsRetry {
    done,       // nothing to try: the file was read, or there is none
    reloaded,   // read now: settings and layer names are as after a start-up with it
    again,      // still unreadable
    abandoned,  // a setting was changed in this run; the file stays unread and unwritten
};

// One try; the main window's timer calls it until it returns anything but `again`.
SettingsRetry retryUnreadSettings();
