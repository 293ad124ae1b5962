// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// main() for the bus tests: a QCoreApplication (the bus needs one, no screen does), a private
// session bus, and GoogleTest. Being in the test binary itself, it takes the place of gtest_main.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "privatesessionbus.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);
  return RUN_ALL_TESTS();
}
