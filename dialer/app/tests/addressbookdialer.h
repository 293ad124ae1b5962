// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture: the dialer that watches calls (WatchingDialerTest), with the desktop's address
// book plugin in its program directory, on the test's bus where the address book service
// (AddressBookServiceBus) starts on demand. Skipped where the service cannot run; a derived
// SetUp returns when IsSkipped().
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "addressbookservice.h"
#include "dialer/app/tests/watchingdialer.h"

namespace zelp {

class AddressBookDialerTest : public WatchingDialerTest {
 protected:
  void SetUp() override {
    if (const std::string& why = testing::AddressBookServiceBus::Missing(); !why.empty())
      GTEST_SKIP() << why;
    WatchingDialerTest::SetUp();
    std::filesystem::copy_file(ZELPEDS_PLUGIN, programDir_ / "ZELPEDS.DLL");
  }
};

}  // namespace zelp
