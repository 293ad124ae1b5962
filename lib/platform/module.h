// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The running program's file, in DOS form, as GetModuleFileName reports it.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

// DOS path of the running executable (host path from /proc/self/exe under its drive).
std::string GetModuleFileName();
// The DOS directory of that file, without a final backslash ("C:\ZELP"); "" when unknown.
std::string GetModuleDirectory();

// Makes GetModuleFileName report another file: tests put a program into a directory of their own.
void OverrideModuleFileName(std::string_view dosPath);

}  // namespace zelp
