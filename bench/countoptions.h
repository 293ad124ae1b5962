// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' command lines: options "--name N", each N a whole number above 0, in any
// order and each optional. Anything else, or a number that is not whole, above 0 and in range,
// is a usage error: ReadCountOptions prints the usage line and the caller exits with 2.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace zelp::bench {

struct CountOption {
  const char* name;  // with its dashes: "--seconds"
  long* value;       // keeps the caller's default when the option is not given
};

// The count in text; false for an empty, signed-negative, zero, partial or out-of-range number.
inline bool ReadCount(const char* text, long& count) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value <= 0) return false;
  count = value;
  return true;
}

inline bool ReadCountOptions(int argc, char** argv, std::initializer_list<CountOption> options,
                             const char* usage) {
  for (int i = 1; i < argc; i += 2) {
    bool known = false;
    for (const CountOption& option : options)
      if (std::strcmp(argv[i], option.name) == 0)
        known = i + 1 < argc && ReadCount(argv[i + 1], *option.value);
    if (!known) {
      std::fprintf(stderr, "usage: %s\n", usage);
      return false;
    }
  }
  return true;
}

}  // namespace zelp::bench
