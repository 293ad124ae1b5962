// A session bus of the test process's own: a dbus-daemon started before the first test, named in
// DBUS_SESSION_BUS_ADDRESS for this process and the peers it starts, so that bus tests running
// side by side never see each other's atoms, windows or broadcasts.
#pragma once

#include <gtest/gtest.h>

class QProcess;

class PrivateSessionBus : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

 private:
  QProcess* daemon_ = nullptr;
};
