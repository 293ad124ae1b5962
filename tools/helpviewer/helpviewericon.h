// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's program icon, on every window it shows (the topic window, Search, History,
// its message boxes): a closed book with a question mark, painted for each size asked.
#pragma once

#include <QIcon>

namespace zelp {

QIcon HelpViewerIcon();

}  // namespace zelp
