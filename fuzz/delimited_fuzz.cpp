// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// SplitDelimited on arbitrary lines and separators; every field it returns is text, and a field
// quoted by QuoteIfNeeded that holds no quote of its own splits back to itself.
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/delimited.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char separator = static_cast<char>(data[0]);
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  zelp::MArray fields;
  zelp::SplitDelimited(text, separator, fields);
  for (int i = 0; i < fields.GetCount(); ++i) {
    const zelp::MString* field = fields.GetAt<zelp::MString>(i);
    if (!field) std::abort();  // every element is a string
    if (field->GetLength() > static_cast<int>(text.size())) std::abort();
  }

  // Round trip of one field: the whole text, when it holds the separator but no quote, CR, LF
  // or NUL, quoted by QuoteIfNeeded comes back as the one field it was.
  if (separator != '"' && separator != '\0' && !text.empty() &&
      text.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string_view::npos) {
    zelp::MString quoted = zelp::QuoteIfNeeded(zelp::MString(text), separator);
    zelp::MArray back;
    zelp::SplitDelimited(quoted.View(), separator, back);
    if (text.find(separator) != std::string_view::npos) {
      if (back.GetCount() != 1 || back.GetAt<zelp::MString>(0)->View() != text) std::abort();
    }
  }
  return 0;
}
