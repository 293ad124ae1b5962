// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Secret Service's client library comes in with the first password asked for, not with the
// program: a program linking the SIP line has not loaded it, and a look-up loads it (and, where
// no session bus is reachable, finds nothing).
#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "dialer/sip/sippassword.h"
#include "platform/testing/libraryloaded.h"

namespace zelp {
namespace {

bool SecretsLoaded() { return testing::LibraryLoaded("libsecret-1.so.0"); }

// The one case of this program: it must run before anything else here has asked for a password.
TEST(SipPasswordTest, TheSecretServiceClientIsLoadedByTheFirstLookUpNotWithTheProgram) {
  EXPECT_FALSE(SecretsLoaded()) << "the program's start loads the Secret Service's client";
  // No bus to reach: the look-up fails at once instead of waiting for a service.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("DISPLAY");
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  std::string problem;
  EXPECT_EQ(LookUpSipPassword(SipAccount{"sip:ann@example.org", "", "ann", ""}, &problem), "");
  EXPECT_TRUE(SecretsLoaded());
}

}  // namespace
}  // namespace zelp
