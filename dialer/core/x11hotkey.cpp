// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/core/x11hotkey.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <array>
#include <vector>

namespace zelp {
namespace {

// Maps virtual-key codes to X keycodes, grabs them on the root window and turns matching key
// presses into deliveries to HotKeys(). CreateX11HotKeyBackend hands the application's X
// connection to a backend, which installs itself as a native event filter. Grab records a key in
// grabs_ once it is fully grabbed, and nativeEventFilter looks presses up in that same list, so a
// key is delivered only while its entry is there. Ungrab and the destructor release what the list
// holds. The connection is borrowed from Qt and must outlive the backend.
struct VirtualKeySym {
  unsigned virtualKey;
  unsigned long keysym;
};

// The named keys of the hot-key list; letters, digits and F1-F24 follow a rule below.
constexpr std::array kNamedKeys = {
    VirtualKeySym{8, XK_BackSpace},  VirtualKeySym{9, XK_Tab},     VirtualKeySym{13, XK_Return},
    VirtualKeySym{20, XK_Caps_Lock}, VirtualKeySym{32, XK_space},  VirtualKeySym{33, XK_Prior},
    VirtualKeySym{34, XK_Next},      VirtualKeySym{35, XK_End},    VirtualKeySym{36, XK_Home},
    VirtualKeySym{37, XK_Left},      VirtualKeySym{38, XK_Up},     VirtualKeySym{39, XK_Right},
    VirtualKeySym{40, XK_Down},      VirtualKeySym{45, XK_Insert}, VirtualKeySym{144, XK_Num_Lock},
};

uint16_t ModifierMask(uint32_t keyCode) {
  uint16_t mask = 0;
  if (keyCode & kHotKeyCtrl) mask |= XCB_MOD_MASK_CONTROL;
  if (keyCode & kHotKeyShift) mask |= XCB_MOD_MASK_SHIFT;
  if (keyCode & kHotKeyAlt) mask |= XCB_MOD_MASK_1;
  return mask;
}

// Caps Lock and Num Lock must not stop the key from firing, so each grab is made in all four.
constexpr std::array<uint16_t, 4> kLockVariants = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                   XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr uint16_t kRelevantModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1;

class X11HotKeyBackend : public HotKeyBackend, public QAbstractNativeEventFilter {
 public:
  X11HotKeyBackend(Display* display, xcb_connection_t* connection)
      : display_(display), connection_(connection) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    qApp->installNativeEventFilter(this);
  }
  ~X11HotKeyBackend() override {
    for (const KeyGrab& grab : grabs_) UngrabAll(grab);
    xcb_flush(connection_);
    if (qApp) qApp->removeNativeEventFilter(this);
  }

  bool Grab(uint32_t keyCode) override {
    // The low 16 bits are the virtual key; ModifierMask reads its flags from the same code.
    unsigned long keysym = KeysymForVirtualKey(keyCode & 0xFFFF);
    if (keysym == 0) return false;
    // 0 means that no key of the current keyboard mapping produces the keysym, so there is nothing
    // to grab.
    xcb_keycode_t keycode = XKeysymToKeycode(display_, keysym);
    if (keycode == 0) return false;
    KeyGrab grab{keyCode, keycode, ModifierMask(keyCode)};
    bool ok = true;
    for (uint16_t lock : kLockVariants) {
      auto cookie = xcb_grab_key_checked(connection_, 1, root_, grab.modifiers | lock, grab.keycode,
                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
      // The checked request waits for the server's verdict, so a refusal shows up here and not as
      // a later error event.
      if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
        free(error);  // another program holds the combination
        ok = false;
      }
    }
    if (!ok) {
      // All or nothing: the variants that did succeed are released, since a partial grab would
      // fire only under some lock states.
      UngrabAll(grab);
      xcb_flush(connection_);
      return false;
    }
    grabs_.push_back(grab);
    return true;
  }

  void Ungrab(uint32_t keyCode) override {
    std::erase_if(grabs_, [&](const KeyGrab& grab) {
      if (grab.hotKey != keyCode) return false;
      UngrabAll(grab);
      return true;
    });
    xcb_flush(connection_);
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events made with SendEvent; it is masked off before the types are
    // compared.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    // Drops the lock bits that the four grabs let through: Ctrl with Num Lock on arrives as 0x14
    // and becomes 0x04, equal to the mask stored by Grab.
    uint16_t modifiers = press->state & kRelevantModifiers;
    for (const KeyGrab& grab : grabs_) {
      if (grab.keycode == press->detail && grab.modifiers == modifiers) {
        HotKeys().Deliver(grab.hotKey);
        return true;
      }
    }
    return false;
  }

 private:
  struct KeyGrab {
    uint32_t hotKey;
    xcb_keycode_t keycode;
    uint16_t modifiers;
  };

  void UngrabAll(const KeyGrab& grab) {
    for (uint16_t lock : kLockVariants)
      xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | lock);
  }

  Display* display_;
  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::vector<KeyGrab> grabs_;
};

}  // namespace

// The named table goes first because its codes overlap the character range: 37 is Left, not '%'.
// Likewise 112 gives F1 rather than 'p', and 65 gives XK_a, the unshifted letter.
unsigned long KeysymForVirtualKey(unsigned virtualKey) {
  for (const VirtualKeySym& key : kNamedKeys)
    if (key.virtualKey == virtualKey) return key.keysym;
  if (virtualKey >= 112 && virtualKey <= 135) return XK_F1 + (virtualKey - 112);
  if (virtualKey >= 'A' && virtualKey <= 'Z') return XK_a + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return XK_0 + (virtualKey - '0');
  // Any other character code from the Preferences field: the Latin-1 keysym of that character.
  if (virtualKey > 32 && virtualKey < 256) return virtualKey;
  return 0;
}

std::unique_ptr<HotKeyBackend> CreateX11HotKeyBackend() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display() || !x11->connection()) return nullptr;
  return std::make_unique<X11HotKeyBackend>(x11->display(), x11->connection());
}

}  // namespace zelp
