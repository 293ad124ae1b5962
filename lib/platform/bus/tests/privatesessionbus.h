// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus of the test process's own: a dbus-daemon started before the first test, named in
// DBUS_SESSION_BUS_ADDRESS for this process and the peers it starts, so that bus tests running
// side by side never see each other's atoms, windows or broadcasts.
#pragma once

#include <gtest/gtest.h>

#include <QString>

class QProcess;

class PrivateSessionBus : public ::testing::Environment {
 public:
  // Without activation, the bus starts no service on demand (no desktop notification daemon
  // appears because one is installed): a test sees only the peers it starts itself.
  explicit PrivateSessionBus(bool activation = true) : activation_(activation) {}
  void SetUp() override;
  void TearDown() override;

 private:
  QProcess* daemon_ = nullptr;
  bool activation_;
  QString configFile_;
};
