// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a shared library is in the process already, asked without loading it: the tests of
// libraries the programs load on first use check that the start did not bring them in.
#pragma once

#include <dlfcn.h>

namespace zelp::testing {

inline bool LibraryLoaded(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // the loader's count taken by the look given back
  return handle != nullptr;
}

}  // namespace zelp::testing
