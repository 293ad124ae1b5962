// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The foundation library's two failures, raised as exceptions and never caught inside the
// library: MOutOfMemory (a failed allocation, or a string, array or reference count pushed past
// its limit) and MInvalidArgument (a negative index or count). MNotSupported marks an operation a
// class does not have (comparing plain MObjects), a programming error rather than a run-time one.
#pragma once

#include <new>
#include <stdexcept>

namespace zelp {

class MOutOfMemory : public std::bad_alloc {
 public:
  explicit MOutOfMemory(const char* what = "out of memory") : what_(what) {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;  // always a literal
};

class MInvalidArgument : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class MNotSupported : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace zelp
