// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's string table: every text it shows, by number. RegisterInstallerStrings puts it
// in force for LoadString once at start-up (tests call it too); the numbers are the ones the
// install script's messages and the dialogs are written against.
#pragma once

namespace zelp::installer {

enum InstallerString : unsigned {
  IDS_TITLE = 1,
  IDS_INVALID_DRIVE = 10,
  IDS_CANNOT_CREATE_DIRECTORY = 11,
  IDS_NO_SCRIPT = 12,
  IDS_NO_MEMORY = 13,
  IDS_NO_SPACE = 25,
  IDS_NO_AUTOEXEC = 34,
  IDS_ERROR = 37,
  IDS_ENTER_DIRECTORY = 39,
  IDS_CONTINUE = 43,
  IDS_RESTART_WINDOWS = 46,
  IDS_NO_CONFIGSYS = 51,
  IDS_CONFIGSYS_CHANGED = 58,
  IDS_REMOVED_RESTART = 59,
  IDS_ADD_DEVICE = 60,
  IDS_NO_TEMPFILE = 63,
  IDS_LOW_MEMORY = 64,
  IDS_NO_SPACE_FOR_FILE = 65,
  IDS_ERROR_READING = 66,
  IDS_CANNOT_OPEN = 67,
  IDS_NO_ZELPR = 68,
  IDS_REMOVING_HELP = 74,
  IDS_REMOVING_PROGRAMS = 76,
  IDS_COPYING_HELP = 81,
  IDS_COPYING_PROGRAMS = 82,
  IDS_COPYING_FILES = 84,
  IDS_ADD_SHARE = 85,
  IDS_SHARE_ADDED = 86,
  IDS_REBOOT = 87,
  IDS_CONFIRM_REMOVE = 88,
  IDS_ADD_TO_LOAD = 89,
  IDS_TAKE_TEL_LINKS = 90,
  IDS_FILE_IN_USE = 9040,          // %s: the file's path
  IDS_WARNING = 9041,              // the caption of a warning
  IDS_SETTINGS_NOT_SAVED = 10600,  // %s: the settings file's DOS path
};

void RegisterInstallerStrings();

}  // namespace zelp::installer
