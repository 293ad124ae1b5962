// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Files of contacts other programs export, and the dialer's own exports: a vCard file (by its
// BEGIN:VCARD, or its .vcf/.vcard name) or a CSV file with a header row. The character set is
// found from the file: a BOM (UTF-8, UTF-16 LE or BE), else UTF-8 when the bytes are valid
// UTF-8, else Windows-1252, the code page older exporters wrote. A file larger than
// kLargestContactFile is refused before it is read, so that no file costs unbounded memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialer/app/contact.h"

namespace zelp {

struct PhoneListEntry;

constexpr size_t kLargestContactFile = size_t{64} << 20;

// The bytes as UTF-8 (see above); bytes that are UTF-8 already come back as they are, without
// a copy, so that a file of 64 MB costs 64 MB.
std::string ContactTextToUtf8(std::string bytes);

// The contacts of the file at the host path, or false with why (for "FILE cannot be imported:
// ..."). *malformed: how many values of a vCard broke its rules and were read as written.
bool ReadContactFile(const std::string& hostPath, std::vector<Contact>& contacts,
                     std::string& error, size_t* malformed = nullptr);
// The entries as vCard 3.0 when the name ends in .vcf or .vcard, else as CSV; the file is
// replaced whole or not at all. False with why.
bool WriteContactFile(const std::string& hostPath, const std::vector<PhoneListEntry>& entries,
                      std::string& error);

}  // namespace zelp
