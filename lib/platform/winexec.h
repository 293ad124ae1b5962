// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// WinExec: starts a program from a DOS command line as a detached process (its own session, no
// shell: the words are the program's arguments, never interpreted). The first word names the
// program: a DOS path, or a bare name looked for in the current directory, the running program's
// directory, the Windows and system directories, then on the host PATH; "NAME.EXE" also finds a
// host program "name". CONTROL.EXE and NOTEPAD.EXE stand for the desktop's settings and text
// editor when no such program is found. Arguments with a drive ("C:\X.TXT") or a backslash are
// mapped to host paths. The caller never waits for the program.
#pragma once

namespace zelp {

// Windows' results: above 31 when the program started, else an error code below.
constexpr unsigned kWinExecFileNotFound = 2;
constexpr unsigned kWinExecPathNotFound = 3;
constexpr unsigned kWinExecAccessDenied = 5;
constexpr unsigned kWinExecNoMemory = 8;
constexpr unsigned kWinExecInvalidExe = 11;

// Show commands, as a program is started with them and ShowWindow takes them.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;

// showCommand (SW_SHOWNORMAL, ...) is accepted and left to the program and the window manager.
unsigned WinExec(const char* commandLine, int showCommand);

}  // namespace zelp
