// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The order the names editor keeps the phone list's lines in, and so the order every writer of
// the whole list stores: by the line's text without regard to case, lines of equal text in the
// order they came.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace zelp {

bool PhoneListLineBefore(const QString& a, const QString& b);
// Sorts the stored lines (their bytes as the file holds them) in that order.
void SortPhoneListLines(std::vector<std::string>& lines);

}  // namespace zelp
