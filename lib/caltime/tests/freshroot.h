// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture: a fresh ZELP root (so WIN.INI starts absent), a fixed calendar clock at Monday
// 3 January 1994, 15:07:09, zone 5 (Eastern), and a record of every error the library reports.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "caltime/calendarclock.h"
#include "caltime/caltimeerror.h"
#include "platform/dospath.h"
#include "platform/profile.h"
#include "platform/testing/temproot.h"

namespace zelp {

class FreshRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.emplace();
    SetCalendarSource([this] { return now_; });
    SetCalTimeErrorHook([this](int code, int32_t value) { errors_.emplace_back(code, value); });
  }

  void TearDown() override {
    SetCalTimeErrorHook({});
    SetCalendarSource({});
    root_.reset();
  }

  void SetIntl(const char* key, const char* value) {
    ASSERT_TRUE(WriteProfileString("intl", key, value));
  }

  // Writes WIN.INI byte for byte, for values the profile functions would never write.
  void WriteWinIni(const std::string& text) {
    GetWindowsDirectory();
    std::ofstream(ResolveProfilePath("WIN.INI"), std::ios::binary) << text;
    TakeInDirectoryChanges();
  }

  using Error = std::pair<int, int32_t>;
  std::optional<testing::TempRoot> root_;
  LocalCalendarTime now_{9, 7, 15, 3, 1, 1994, 5 * 3600, false};
  std::vector<Error> errors_;
};

}  // namespace zelp
