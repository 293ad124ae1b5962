// openbox for a test that needs a window manager on its X server: started, and waited for by what
// it does rather than by a short deadline. A window manager is up once it has put its check window
// on the root window (_NET_SUPPORTING_WM_CHECK); under load that may take far longer than the
// usual waits of a test (10 s were seen to run out), so the wait ends early only when openbox
// itself ends.
#pragma once

#include <QProcess>
#include <QString>

#include "platform/testing/waitfor.h"

namespace zelp::testing {

// Longer than any start seen under load, shorter than CTest's limit for a test: a failure names
// itself before the test is killed.
constexpr int kWindowManagerStartMs = 90000;

// "" once openbox manages the display of environment, else what went wrong.
inline QString StartOpenbox(QProcess& manager, const QProcessEnvironment& environment) {
  manager.setProcessEnvironment(environment);
  manager.start("openbox", {"--sm-disable"});
  if (!manager.waitForStarted(5000)) return "openbox is not installed";
  auto managing = [&environment] {
    QProcess check;
    check.setProcessEnvironment(environment);
    check.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    WaitForEnd(check, kWindowManagerStartMs);
    return check.readAllStandardOutput().contains("window id");
  };
  bool up = false;
  WaitFor(
      [&] {
        up = up || managing();
        return up || manager.state() == QProcess::NotRunning;
      },
      kWindowManagerStartMs);
  if (up) return "";
  if (manager.state() == QProcess::NotRunning) return "openbox ended before it managed the screen";
  return "openbox did not manage the screen within 90 s";
}

}  // namespace zelp::testing
