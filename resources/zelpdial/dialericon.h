// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's program icon (icon resource 1 of the main window): a desk telephone, painted
// for each size asked so that it stays crisp from the 16-pixel title bar to a 256-pixel menu.
#pragma once

#include <QIcon>

namespace zelp {

QIcon DialerIcon();

}  // namespace zelp
