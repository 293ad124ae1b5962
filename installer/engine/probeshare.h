// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ProbeShare: whether file sharing (byte-range locks) is available, found by locking one byte
// of a new temporary file in the Windows temp directory. No network of this platform reports
// sharing by itself, so the lock decides.
#pragma once

namespace zelp::installer {

// 1 = file sharing available, 0 = not. The temporary file is always removed.
int ProbeShare();

}  // namespace zelp::installer
