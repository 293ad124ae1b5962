// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's bitmap resources, painted rather than stored: bitmap 100 is the About box's logo,
// the product name on a band of the dialog grey with a row of keypad keys. Each load paints a
// fresh pixmap at the bitmap's natural size; a number without a bitmap gives a null pixmap.
#pragma once

#include <QPixmap>

namespace zelp {

constexpr int kLogoWidth = 240;
constexpr int kLogoHeight = 120;

QPixmap LoadDialerBitmap(unsigned number);

}  // namespace zelp
