// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// System metrics. Without a provider the values are those Windows 3.1 reported on a standard
// 640 x 480 VGA display: 17-pixel scroll-bar arrows and a 20-pixel caption (which, as in 3.x,
// counts the one-pixel border under the title bar).
#include "platform/metrics.h"

#include <mutex>

namespace zelp {
namespace {

struct MetricValue {
  int index;
  int value;
};

constexpr MetricValue kVgaMetrics[] = {
    {SM_CXSCREEN, 640},        {SM_CYSCREEN, 480},        {SM_CXVSCROLL, 17},
    {SM_CYCAPTION, 20},        {SM_XVIRTUALSCREEN, 0},    {SM_YVIRTUALSCREEN, 0},
    {SM_CXVIRTUALSCREEN, 640}, {SM_CYVIRTUALSCREEN, 480},
};

std::mutex gMutex;
std::function<int(int)> gProvider;

}  // namespace

int GetSystemMetrics(int index) {
  std::function<int(int)> provider;
  {
    std::lock_guard lock(gMutex);
    provider = gProvider;
  }
  if (provider) return provider(index);
  for (const MetricValue& m : kVgaMetrics)
    if (m.index == index) return m.value;
  return 0;  // an index Windows does not know reads as 0
}

void SetSystemMetricsProvider(std::function<int(int)> provider) {
  std::lock_guard lock(gMutex);
  gProvider = std::move(provider);
}

}  // namespace zelp
