// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A listener for tests that writes down a line's call events by name, in the order they came:
// "ringing", "connected", "busy", "no answer", "failed" ("refused" when the network refused the
// number), "ended". What a test keeps of a call coming in is its own (LineIncomingCall).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dialer/modem/line.h"

namespace zelp::testing {

struct LineEventNames : LineEvents {
  std::vector<std::string> told;
  LineFault fault{LineFailure::kLineError, {}};  // the last failure told

  void LineRinging() override { told.push_back("ringing"); }
  void LineConnected() override { told.push_back("connected"); }
  void LineBusy() override { told.push_back("busy"); }
  void LineNoAnswer() override { told.push_back("no answer"); }
  void LineFailed(const LineFault& f) override {
    fault = f;
    told.push_back(f.kind == LineFailure::kRefused ? "refused" : "failed");
  }
  void LineEnded() override { told.push_back("ended"); }

  bool Has(const std::string& event) const {
    return std::find(told.begin(), told.end(), event) != told.end();
  }
};

}  // namespace zelp::testing
