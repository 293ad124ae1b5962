// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The ZELP root a fuzz target's files live in: a fresh temporary directory set as $ZELP_ROOT
// once per process (FuzzRoot()), so no input ever reaches the user's own files. Also writes one
// input's bytes to a host file, replacing the file's previous contents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelp::fuzz {

// Host path of the root; the first call creates it and points $ZELP_ROOT at it.
const std::string& FuzzRoot();

void WriteBytes(const std::string& hostPath, std::string_view bytes);

}  // namespace zelp::fuzz
