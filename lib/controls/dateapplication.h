// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The date application a double click on a date or time panel starts: the "DateApp" key of
// section [ZELP] in ZELP.INI of the Windows directory, "CONTROL.EXE" when the key is missing,
// nothing when it is empty. A program that cannot be started is not reported.
#pragma once

#include <functional>
#include <string>

namespace zelp {

// The command line as read (up to 259 characters).
std::string DateApplicationCommand();
// Runs it through the launcher (WinExec unless a test set another).
void StartDateApplication();

// An empty function puts WinExec back.
void SetDateApplicationLauncher(
    std::function<unsigned(const char* commandLine, int show)> launcher);

}  // namespace zelp
