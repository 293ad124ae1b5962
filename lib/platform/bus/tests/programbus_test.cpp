// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/programbus.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "peerprocess.h"

namespace zelp {
namespace {

// Checks both outcomes of connecting to the session bus: an empty error text here, and a useful
// one in a peer process whose bus address leads nowhere.
TEST(ProgramBusTest, ConnectedBusHasNoErrorText) {
  ASSERT_TRUE(ProgramBusConnected());
  EXPECT_EQ(ProgramBusError(), "");
}

TEST(ProgramBusTest, MissingSessionBusFailsWithErrorText) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Only the peer gets this address; the test's own connection stays as it is.
  environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelp-test-bus");
  PeerProcess peer;
  ASSERT_TRUE(peer.Start({"nobus"}, environment));
  // The peer prints its connection state, an atom number and the error text, so the lines must be
  // read in this order.
  EXPECT_EQ(peer.NextLine(), "unconnected");
  EXPECT_EQ(peer.NextLine(), "0");  // GlobalAddAtom fails
  std::string error = peer.NextLine();
  EXPECT_NE(error.find("session bus (D-Bus) cannot be reached"), std::string::npos) << error;
  EXPECT_NE(error.find("DBUS_SESSION_BUS_ADDRESS"), std::string::npos) << error;
}

}  // namespace
}  // namespace zelp
