// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's file operations on DOS paths of the drive tree: deletion, rename, clearing
// attributes (a read-only file becomes writable); existence is the platform's DosFileExists. Each
// reports plain success; a path on no drive simply fails.
#pragma once

#include <string_view>

namespace zelp::installer {

bool DeleteDosFile(std::string_view dosPath);
// Fails when the target exists, as DOS rename does.
bool RenameDosFile(std::string_view from, std::string_view to);
bool ClearFileAttributes(std::string_view dosPath);

}  // namespace zelp::installer
