// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/core/hotkeyregistry.h"

#include <algorithm>

#include "dialer/core/core.h"

namespace zelp {

// Keeps one process-wide table of key bindings in step with the keys grabbed by the backend.
// Register and Unregister change both, Deliver looks a pressed key up and calls its window.
// Register clears a key's earlier binding before it adds the new one, so a key has at most one.
HotKeyRegistry& HotKeys() {
  static HotKeyRegistry registry;
  return registry;
}

void HotKeyRegistry::SetBackend(std::unique_ptr<HotKeyBackend> backend) {
  // The old backend gives up its keys before the new one grabs them.
  if (backend_)
    for (const Binding& b : bindings_) backend_->Ungrab(b.keyCode);
  backend_ = std::move(backend);
  if (backend_)
    for (const Binding& b : bindings_) backend_->Grab(b.keyCode);
}

bool HotKeyRegistry::Register(CoreWindow* window, unsigned message, unsigned wParam, int32_t lParam,
                              uint32_t keyCode) {
  // Modifiers without a key, such as 0x30000, are refused.
  if (!backend_ || keyCode == 0 || (keyCode & 0xFFFF) == 0) return false;
  // Asked before the erase below, which would make a grabbed key look free and grab it twice.
  bool alreadyGrabbed = KeyStillBound(keyCode);
  std::erase_if(bindings_, [&](const Binding& b) { return b.keyCode == keyCode; });
  if (!alreadyGrabbed && !backend_->Grab(keyCode)) return false;
  bindings_.push_back({window, message, wParam, lParam, keyCode});
  return true;
}

void HotKeyRegistry::Unregister(CoreWindow* window, uint32_t keyCode) {
  auto removed = std::erase_if(
      bindings_, [&](const Binding& b) { return b.window == window && b.keyCode == keyCode; });
  if (removed && backend_ && !KeyStillBound(keyCode)) backend_->Ungrab(keyCode);
}

void HotKeyRegistry::ReleaseWindow(CoreWindow* window) {
  // Collected first, because Unregister erases from bindings_ and would upset a loop over it.
  std::vector<uint32_t> keys;
  for (const Binding& b : bindings_)
    if (b.window == window) keys.push_back(b.keyCode);
  for (uint32_t key : keys) Unregister(window, key);
}

void HotKeyRegistry::Deliver(uint32_t keyCode) {
  for (const Binding& b : bindings_) {
    if (b.keyCode != keyCode) continue;
    Binding copy = b;  // the handler may change the bindings
    copy.window->OnCoreMessage(copy.message, copy.wParam, copy.lParam);
    return;
  }
}

bool HotKeyRegistry::KeyStillBound(uint32_t keyCode) const {
  return std::any_of(bindings_.begin(), bindings_.end(),
                     [&](const Binding& b) { return b.keyCode == keyCode; });
}

}  // namespace zelp
