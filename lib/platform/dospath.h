// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DOS paths over the ZELP root's drive tree. The root ($ZELP_ROOT, default $XDG_DATA_HOME/zelp)
// holds dosdevices/ with one link per drive ("c:" -> ../drive_c, "z:" -> /), created on first
// use. Program code speaks DOS paths ("C:\ZELP\ZELPDIAL.INI", "\" or "/" alike); existing path
// components are found without regard to case, a new file takes the case it is given, and a
// host path outside every drive appears under Z:.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelp {

// Host path of the root itself (created with its drive links on first use).
std::string ZelpRootPath();

// The root a program finds when ZELP_ROOT is not set: $XDG_DATA_HOME/zelp, else
// ~/.local/share/zelp (nothing is created).
std::string DefaultZelpRootPath();

// Maps a DOS path (absolute, drive-relative or relative to the current directory) to a host path.
// Returns "" when the drive does not exist.
std::string DosToHostPath(std::string_view dosPath);

// The DOS form of a host path: under the drive whose target holds it, longest target first.
std::string HostToDosPath(std::string_view hostPath);

// "C:\WINDOWS" and "C:\WINDOWS\SYSTEM" of the root, created on first use; no final backslash.
std::string GetWindowsDirectory();
std::string GetSystemDirectory();

// True for drives the user marked removable: the plain text file "removable" in the root names
// them, any letters on a line counting ("a", "A: B:"), "#" starting a comment to the line's end.
bool IsDriveRemovable(char driveLetter);

// "dir\name": a backslash goes between them unless dir is empty or already ends in "\" or "/".
std::string JoinDosPath(std::string_view dir, std::string_view name);

// Current drive and directory of this process, as DOS keeps them ("C:\"); C:\ at start.
std::string GetCurrentDosDirectory();
bool SetCurrentDosDirectory(std::string_view dosPath);

// Forgets the cached root and drive table so that a changed ZELP_ROOT takes effect (tests).
void ResetDriveTree();

// Goes up whenever the root or the drive table is read anew, so a cached path mapping knows when
// to map again.
uint64_t DriveTreeGeneration();

}  // namespace zelp
