// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's texts, exactly as it shows them.
#include "installer/resources/installerstrings.h"

#include <array>

#include "platform/stringtable.h"

namespace zelp::installer {
namespace {

// The table pairs each IDS_ number with its text, and RegisterInstallerStrings hands it to the
// platform's string table. Some texts are incomplete by design: those with %s need one value
// filled in, and IDS_CANNOT_OPEN ends in a space because the path is appended to it. With
// phone.desktop filled in, IDS_TAKE_TEL_LINKS reads "now open in phone.desktop." The array size is
// written out, so a new text needs a higher count: one entry too many does not compile, while a
// count set too high leaves blank entries at the end.
constexpr std::array<StringResource, 35> kInstallerStrings{{
    {IDS_TITLE, "ZELP Dialer Install Program"},
    {IDS_INVALID_DRIVE, "Invalid Drive"},
    {IDS_CANNOT_CREATE_DIRECTORY, "Cannot create directory."},
    {IDS_NO_SCRIPT,
     "INSTALL.INI is not in the install directory.\n\rPlease check and restart Install."},
    {IDS_NO_MEMORY, "Insufficient memory."},
    {IDS_NO_SPACE, "Insufficient space on destination drive."},
    {IDS_NO_AUTOEXEC, "Could not find AUTOEXEC.BAT."},
    {IDS_ERROR, "Error!"},
    {IDS_ENTER_DIRECTORY, "Please enter a valid directory name!"},
    {IDS_CONTINUE, "Continue?"},
    {IDS_RESTART_WINDOWS,
     "ZELP Install processing is complete, select OK to close Install. What starts with your "
     "session starts the next time you log in. \r\nIf the product includes a registration card, "
     "please take a moment to fill it out."},
    {IDS_NO_CONFIGSYS, "Could not find CONFIG.SYS"},
    {IDS_CONFIGSYS_CHANGED,
     "Your CONFIG.SYS has been modified to contain ZELPKW.SYS, your old CONFIG.SYS has been "
     "copied to CONFIG.ZLP."},
    {IDS_REMOVED_RESTART,
     "The main application files have been deleted.  Additional configuration and shared files may "
     "still remain on your system.  The files can be located as ZELP*.*.  Select OK to close "
     "Install."},
    {IDS_ADD_DEVICE,
     "ZELPKW.SYS should be added to your config.sys.  Select YES to have Install automatically "
     "update your config.sys.  Your old CONFIG.SYS will be saved as CONFIG.ZLP.\r\nOtherwise "
     "review the readme file to add ZELPKW.SYS later."},
    {IDS_NO_TEMPFILE, "Cannot create temporary file!"},
    {IDS_LOW_MEMORY, "Memory resources are low!  Close other applications and try again."},
    {IDS_NO_SPACE_FOR_FILE,
     "Insufficient disk space to copy file.  Free up some disk space and try again."},
    {IDS_ERROR_READING, "Error reading file: "},
    {IDS_CANNOT_OPEN, "Cannot open file: "},
    {IDS_NO_ZELPR, "Cannot find ZELPR.DLL."},
    {IDS_REMOVING_HELP, "Removing Help files..."},
    {IDS_REMOVING_PROGRAMS, "Removing program files..."},
    {IDS_COPYING_HELP, "Copying Help files..."},
    {IDS_COPYING_PROGRAMS, "Copying program files..."},
    {IDS_COPYING_FILES, "Copying files..."},
    {IDS_ADD_SHARE,
     "DOS SHARE is required and is not detected.  Would you like to have Install automatically "
     "add share to your AUTOEXEC.BAT?\r\n\r\nYour old AUTOEXEC.BAT will be saved as "
     "AUTOEXEC.ZLP. Otherwise review the readme file to add SHARE later."},
    {IDS_SHARE_ADDED,
     "Your AUTOEXEC.BAT has been modified to load SHARE, your old AUTOEXEC.BAT has been copied "
     "to AUTOEXEC.ZLP."},
    {IDS_REBOOT,
     "ZELP Install processing is complete, select OK to close Install. The changes take effect the "
     "next time you log in. \r\nIf the product includes a registration card, please take a moment "
     "to fill it out."},
    {IDS_CONFIRM_REMOVE, "Are you sure you want to remove the files?"},
    {IDS_ADD_TO_LOAD, "Would you like to have ZELP Dialer automatically started when you log in?"},
    {IDS_TAKE_TEL_LINKS,
     "Telephone links (tel: and callto:) now open in %s.\r\n\r\nWould you like ZELP Dialer to dial "
     "them instead?"},
    {IDS_FILE_IN_USE,
     "File %s is currently in use and cannot be updated!  Please re-install using Program Manager "
     "as your shell."},
    {IDS_WARNING, "Warning"},
    {IDS_SETTINGS_NOT_SAVED, "The settings could not be saved to %s."},
}};

}  // namespace

// Call this before an InstallerWindow is made, because its constructor already looks up IDS_TITLE
// for the window title. The tests match parts of some texts, among them "automatically started"
// and the sentences of the telephone link question, so a change of wording here has to be made
// there as well. A %s must stay in place when a text is reworded, since the value is put where it
// stands. The table has static storage and outlives every lookup.
void RegisterInstallerStrings() { RegisterStringTable(kInstallerStrings); }

}  // namespace zelp::installer
