// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a help file may pull in besides its own text (<img src>, a linked style sheet): a help
// file is outside input, so a resource loads only from a regular file inside the help file's own
// directory (symbolic links resolved first), up to kMaxHelpResourceBytes. Anything else — another
// directory, a device, a FIFO, a URL with a scheme other than file — reads as nothing, and no
// read ever waits for a writer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelp {

constexpr size_t kMaxHelpResourceBytes = size_t(8) << 20;

// The directory a help file's resources come from: the real path of the file's directory.
std::string HelpResourceDirectory(const std::string& helpFileHostPath);

// The bytes of the resource `reference` names (a path relative to directory, an absolute path,
// or a file: URL, percent-encoding already decoded by the caller); nullopt when it may not or
// cannot be read.
std::optional<std::string> ReadHelpResource(const std::string& directory,
                                            std::string_view reference);

}  // namespace zelp
