// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Which window gets which system-wide hot key. The registry keeps the bindings and asks a
// backend (X11 on the desktop) to grab each key; the backend reports presses back by key code.
// A key bound twice goes to the window that registered it last, as on the original platform.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zelp {

class CoreWindow;

constexpr uint32_t kHotKeyCtrl = 1u << 16;
constexpr uint32_t kHotKeyShift = 1u << 17;
constexpr uint32_t kHotKeyAlt = 1u << 18;

class HotKeyBackend {
 public:
  virtual ~HotKeyBackend() = default;
  virtual bool Grab(uint32_t keyCode) = 0;
  virtual void Ungrab(uint32_t keyCode) = 0;
};

class HotKeyRegistry {
 public:
  // Takes the backend; nullptr means no system-wide keys on this desktop (registration fails).
  void SetBackend(std::unique_ptr<HotKeyBackend> backend);
  bool HasBackend() const { return backend_ != nullptr; }

  bool Register(CoreWindow* window, unsigned message, unsigned wParam, int32_t lParam,
                uint32_t keyCode);
  void Unregister(CoreWindow* window, uint32_t keyCode);
  void ReleaseWindow(CoreWindow* window);
  bool IsBound(uint32_t keyCode) const { return KeyStillBound(keyCode); }
  // A press of keyCode (modifier bits included): the bound window gets its message.
  void Deliver(uint32_t keyCode);

 private:
  struct Binding {
    CoreWindow* window;
    unsigned message;
    unsigned wParam;
    int32_t lParam;
    uint32_t keyCode;
  };
  std::vector<Binding> bindings_;
  std::unique_ptr<HotKeyBackend> backend_;
  bool KeyStillBound(uint32_t keyCode) const;
};

HotKeyRegistry& HotKeys();

}  // namespace zelp
