// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Icon resources by name (or "#number"), as a static SS_ICON control and the windows name them.
// The program registers its icons at start-up; a name nobody registered gives a null icon.
#pragma once

#include <QIcon>
#include <string_view>

namespace zelp {

void RegisterIconResource(std::string_view name, const QIcon& icon);
QIcon FindIconResource(std::string_view name);

}  // namespace zelp
