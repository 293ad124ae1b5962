// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/phonelistorder.h"

#include <algorithm>

#include "platform/desktop/uitext.h"

namespace zelp {

// Orders lines by their decoded text without regard to case, decoding each line once before the
// sort instead of at each comparison.
bool PhoneListLineBefore(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

void SortPhoneListLines(std::vector<std::string>& lines) {
  struct Keyed {
    QString text;
    std::string* line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(lines.size());
  for (std::string& line : lines) keyed.push_back({TextToQString(line), &line});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return PhoneListLineBefore(a.text, b.text);
  });
  std::vector<std::string> sorted;
  sorted.reserve(lines.size());
  // The pointers aim into lines, so that vector must not be resized or replaced until the last
  // string has been moved out.
  for (Keyed& k : keyed) sorted.push_back(std::move(*k.line));
  lines = std::move(sorted);
}

}  // namespace zelp
