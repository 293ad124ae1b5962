// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// WIN.INI [windows] load=: the product's program ([load] install) is added on install when the
// user agrees, and its word taken out again on removal. After each change the desktop's login
// start follows the line (LoadAutostart), since no Windows session reads it here.
#pragma once

#include <string>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

void AddToLoadLine(InstallerContext& ctx, Owner owner);
void RemoveFromLoadLine(InstallerContext& ctx);

// The load= value without the first word that holds program (both upper case): the rest moved
// to the word's start, the spaces after the word dropped. Unchanged when program is not there.
std::string RemoveLoadWord(std::string value, const std::string& program);

}  // namespace zelp::installer
