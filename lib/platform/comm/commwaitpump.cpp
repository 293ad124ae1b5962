// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/commwaitpump.h"

#include <chrono>

namespace zelp {
namespace {

struct Pump {
  std::function<void()> run;
  std::chrono::steady_clock::time_point last{};
  bool running = false;
};

Pump& ThePump() {
  static Pump pump;
  return pump;
}

}  // namespace

void SetCommWaitPump(std::function<void()> pump) {
  ThePump().run = std::move(pump);
  ThePump().last = std::chrono::steady_clock::now();
}

void PumpCommWaitIfDue() {
  Pump& pump = ThePump();
  if (!pump.run || pump.running) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - pump.last < std::chrono::milliseconds(kCommPumpIntervalMs)) return;
  pump.running = true;
  pump.run();
  pump.running = false;
  // Timed from the end of the run, so a slow pump still leaves a full interval for the reading or
  // waiting.
  pump.last = std::chrono::steady_clock::now();
}

int64_t CommWaitSliceMs() { return ThePump().run && !ThePump().running ? kCommPumpIntervalMs : -1; }

}  // namespace zelp
