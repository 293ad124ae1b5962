// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The end of each dial the Dial dialog places, told to whoever keeps the call log: the dial
// string, the name, how it ended and the call timer's reading. Outcomes are fixed words the log
// stores. The observer is handed to each session as it is made; none means nobody is told.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelp {

namespace call_outcome {
constexpr std::string_view kDialing = "dialing";  // the dialog closed while the call went on
constexpr std::string_view kBusy = "busy";
constexpr std::string_view kNoCarrier = "no carrier";
constexpr std::string_view kNoDialtone = "no dialtone";
constexpr std::string_view kTimedOut = "timed out";
constexpr std::string_view kHungUp = "hung up";
constexpr std::string_view kError = "error";
}  // namespace call_outcome

struct DialAttempt {
  std::string number;
  std::string name;
  std::string_view outcome;
  int32_t seconds = 0;  // from the dial to its end, as the call timer shows it
};

// Whoever keeps the call log. Told once of each attempt, as it ends.
class DialAttemptObserver {
 public:
  virtual void AttemptEnded(const DialAttempt& attempt) = 0;

 protected:
  ~DialAttemptObserver() = default;
};

}  // namespace zelp
