// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A contact as another program keeps it, reduced to what the phone list holds: a name and its
// numbers, each with the kind the program gave it ("mobile", "home", "work", "fax", "pager",
// or "" when it gave none). The readers of vCard and CSV files make these; the import turns
// them into phone list entries.
#pragma once

#include <string>
#include <vector>

namespace zelp {

// The most numbers one import takes. The readers stop once they hold more, and such a file is
// refused: a file of short lines would otherwise cost many times its size in memory and keep
// the preview's list filling for minutes.
constexpr size_t kMostImportedNumbers = 200000;

struct ContactNumber {
  std::string number;
  std::string kind;
};

struct Contact {
  std::string name;  // UTF-8; may be empty when the program kept only numbers
  std::vector<ContactNumber> numbers;
};

}  // namespace zelp
