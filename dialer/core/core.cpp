// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/core/core.h"

#include <algorithm>
#include <vector>

#include "dialer/core/hotkeyregistry.h"
#include "dialer/core/x11hotkey.h"
#include "platform/desktop/desktopmetrics.h"
#include "platform/desktop/timerdriver.h"

namespace zelp {
namespace {

// Keeps the process-wide start-up flag and the list of attached windows, and forwards timer and
// hot key calls to the shared Timers() and HotKeys() objects. CoreStartup does its work once until
// CoreShutdown resets the flag; after that a new start-up runs in full. A window's end goes
// through CoreReleaseWindow, which drops its timers, its key bindings and its place in the list.
struct CoreState {
  bool started = false;
  std::vector<CoreWindow*> attached;
};

CoreState& State() {
  static CoreState state;
  return state;
}

}  // namespace

// A timer or binding that outlived this point would call into a destroyed window.
CoreWindow::~CoreWindow() { CoreReleaseWindow(this); }

int CoreStartup() {
  CoreState& state = State();
  if (state.started) return 1;
  InstallDesktopTimerDriver();
  InstallDesktopMetrics();
  HotKeys().SetBackend(CreateX11HotKeyBackend());  // none off X11: registration then fails
  state.started = true;
  return 1;
}

void CoreShutdown() {
  CoreState& state = State();
  if (!state.started) return;
  // Ungrabs the bound keys but leaves the bindings in the registry, so a later CoreStartup grabs
  // them again.
  HotKeys().SetBackend(nullptr);
  state.attached.clear();
  state.started = false;
}

void CoreSetTimer(CoreWindow* window, unsigned id, uint32_t intervalMs, uint32_t) {
  if (window) Timers().Set(window, id, intervalMs);
}

void CoreKillTimer(CoreWindow* window, unsigned id) {
  if (window) Timers().Kill(window, id);
}

bool CoreRegisterHotKey(CoreWindow* window, unsigned message, unsigned wParam, int32_t lParam,
                        uint32_t keyCode) {
  return window && HotKeys().Register(window, message, wParam, lParam, keyCode);
}

void CoreUnregisterHotKey(CoreWindow* window, uint32_t keyCode) {
  HotKeys().Unregister(window, keyCode);
}

void CoreReleaseWindow(CoreWindow* window) {
  Timers().KillAll(window);
  HotKeys().ReleaseWindow(window);
  CoreDetachWindow(window);
}

void CoreAttachWindow(CoreWindow* window) {
  auto& attached = State().attached;
  // A repeated attach adds nothing, so the count is of distinct windows.
  if (window && std::find(attached.begin(), attached.end(), window) == attached.end())
    attached.push_back(window);
}

void CoreDetachWindow(CoreWindow* window) { std::erase(State().attached, window); }

int CoreAttachedWindowCount() { return static_cast<int>(State().attached.size()); }

}  // namespace zelp
