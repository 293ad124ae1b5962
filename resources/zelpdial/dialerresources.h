// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Binds all of the dialer's resources (string table, menus, accelerators, dialog templates, the
// program icon as icon "#256") into the program; idempotent, and done by the application object
// before anything loads one.
#pragma once

namespace zelp {

void RegisterDialerResources();

}  // namespace zelp
