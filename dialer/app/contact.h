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

struct ContactNumber {
  std::string number;
  std::string kind;
};

struct Contact {
  std::string name;  // UTF-8; may be empty when the program kept only numbers
  std::vector<ContactNumber> numbers;
};

}  // namespace zelp
