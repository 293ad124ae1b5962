// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into a test binary (zelp_add_test ... BUS): its tests run on a session bus of their own,
// without activation, so nothing they broadcast (a kill message, message 5121) reaches the
// programs of other tests, and nothing of theirs reaches these.
#include "privatesessionbus.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kPrivateBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus(false));

}  // namespace
