// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Message texts with placeholders, as the string tables hold them: "%s" takes the next argument
// and "%%" is one "%". A text with fewer "%s" than arguments drops the rest, one with more
// leaves the extra ones empty, and an argument is never read as a format itself, so no text
// and no file name can make the formatting fail.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zelp {

std::string FormatMessageText(std::string_view format,
                              std::initializer_list<std::string_view> args);

}  // namespace zelp
