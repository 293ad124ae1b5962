// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dilclockpanel.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include "platform/asciicase.h"
#include "caltime/qt/intlchangenotifier.h"
#include "platform/desktop/uitext.h"

namespace zelp {

// Drives the panels that show a clock: a timer tick reaches OnTick only while the panel can be
// seen, and a change of the international settings calls Refresh at once. Derived classes supply
// the text and the action for a double release.
void MDilClockPanel::OnCreate(std::string_view creationText) {
  MDilPanel::OnCreate(creationText);
  Timer().Set(kClockPanelTimer, kClockPanelIntervalMs);
  // New [intl] settings show at once, not at the next minute or midnight.
  if (IntlChangeNotifier* notifier = IntlChangeNotifier::Current())
    connect(notifier, &IntlChangeNotifier::intlChanged, this, [this] { OnWinIniChange("intl"); });
}

void MDilClockPanel::OnWinIniChange(const char* section) {
  if (!section || EqualsNoCaseAscii(section, "intl")) Refresh();
}

void MDilClockPanel::OnTimer(unsigned id) {
  // Other ids go to the base class, which owns the repaint timer.
  if (id != kClockPanelTimer) {
    MDilPanel::OnTimer(id);
    return;
  }
  if (IsClientVisible(this)) OnTick();
}

void MDilClockPanel::mouseReleaseEvent(QMouseEvent* event) {
  // The button is tested first, so releases of other buttons do not enter the double-release
  // timing.
  if (event->button() == Qt::LeftButton && release_.Release()) OnDoubleRelease();
  event->accept();
}

TextFits MDilClockPanel::Measure() const {
  // The returned function holds copies of the metrics and the width. It does not follow a later
  // change of font or size, so the panels call Measure anew for each Refresh.
  QFontMetrics metrics(ParentFont());
  int room = PanelTextRect(rect()).width();
  return [metrics, room](const std::string& text) {
    return metrics.horizontalAdvance(TextToQString(text)) <= room;
  };
}

}  // namespace zelp
