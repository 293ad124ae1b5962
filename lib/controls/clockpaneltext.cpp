// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/clockpaneltext.h"

#include "caltime/format.h"
#include "caltime/reltime.h"

namespace zelp {
namespace {

// Builds the texts of the date, time and timer panels, starting from the long form and shortening
// it while the caller's TextFits says it is too wide. The last form is returned even if it does
// not fit either.
constexpr uint16_t kPanelTextBuffer = 256;

struct ShorteningStep {
  const char* longForm;
  const char* shortForm;
};

// Weekday, then month, then year.
constexpr ShorteningStep kDateSteps[] = {{"%lW", "%W"}, {"%lM", "%M"}, {"%ly", "%y"}};

// An empty TextFits accepts every text, so the long form is kept.
bool Fits(const TextFits& fits, const std::string& text) { return !fits || fits(text); }

}  // namespace

std::string FormatForPanel(const AbsTime& now, const char* pattern) {
  char buffer[kPanelTextBuffer];
  Format(now, buffer, sizeof buffer, pattern);
  return buffer;
}

std::string DatePanelText(const AbsTime& now, const TextFits& fits) {
  std::string text = FormatForPanel(now, "%lD");
  for (const ShorteningStep& step : kDateSteps) {
    if (Fits(fits, text)) break;
    std::string longForm = FormatForPanel(now, step.longForm);
    // An empty search text would be found at position 0, and the short form would be inserted at
    // the front.
    if (longForm.empty()) continue;
    std::string::size_type at = text.find(longForm);
    if (at != std::string::npos)
      text.replace(at, longForm.size(), FormatForPanel(now, step.shortForm));
  }
  return text;
}

std::string TimePanelText(const AbsTime& now, const TextFits& fits) {
  std::string text = FormatForPanel(now, "%T %p");
  if (!Fits(fits, text)) text = FormatForPanel(now, "%T");
  return text;
}

std::string TimerPanelText(uint32_t ticks, const TextFits& fits) {
  // Counts 18.2 ticks to a second in whole numbers: 1092 ticks give 10920 / 182 = 60 seconds. The
  // fraction is dropped, so 18 ticks are still 0.
  int32_t seconds = static_cast<int32_t>(ticks) * 10 / 182;
  AbsTime t(0, 0, 0);
  t += RelTime(seconds);
  std::string text = FormatForPanel(t, "%lH:%ln:%ls");
  if (!Fits(fits, text)) text = FormatForPanel(t, "%ln:%ls");
  return text;
}

}  // namespace zelp
