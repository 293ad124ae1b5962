// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/focuswindow.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

// Xlib last: its macros (None, Bool, Status) must not meet Qt's headers.
#include <X11/Xlib.h>

namespace zelp {
namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> Owned(Reply* reply) {
  return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  auto reply = Owned(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(strlen(name)), name),
      nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool HasWmState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
  auto reply = Owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, wmState, XCB_ATOM_ANY, 0, 0), nullptr));
  return reply && reply->type != XCB_ATOM_NONE;
}

// The child of the root that holds window: the program's own top-level window, or the window
// manager's frame around it.
xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t window) {
  for (int depth = 0; depth < 64; ++depth) {
    auto tree =
        Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) return XCB_WINDOW_NONE;
    if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return window;
    window = tree->parent;
  }
  return XCB_WINDOW_NONE;
}

// The program's window inside a top-level window: the one the window manager marked with
// WM_STATE (the top-level itself without a window manager), searched breadth first.
xcb_window_t ClientWindowOf(xcb_connection_t* connection, xcb_window_t topLevel) {
  const xcb_atom_t wmState = InternAtom(connection, "WM_STATE");
  if (wmState == XCB_ATOM_NONE) return topLevel;
  std::vector<xcb_window_t> level{topLevel};
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<xcb_window_t> next;
    for (xcb_window_t window : level) {
      if (HasWmState(connection, window, wmState)) return window;
      auto tree =
          Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
      if (!tree) continue;
      const xcb_window_t* children = xcb_query_tree_children(tree.get());
      next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    level = std::move(next);
  }
  return topLevel;
}

}  // namespace

bool FocusWindowExists() {
  if (QGuiApplication::focusWindow() != nullptr) return true;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return true;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(x11->display(), &focus, &revert);
  return focus != None;
}

bool SelectionBelongsToFocusedProgram() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (connection == nullptr) return true;
  auto owner = Owned(xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, XCB_ATOM_PRIMARY), nullptr));
  auto focus =
      Owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  if (!owner || !focus || owner->owner == XCB_WINDOW_NONE) return false;
  const xcb_window_t focused = focus->focus;
  if (focused == XCB_WINDOW_NONE || focused == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
  const xcb_window_t topLevel = TopLevelOf(connection, focused);
  if (topLevel == XCB_WINDOW_NONE) return false;
  const xcb_window_t client = ClientWindowOf(connection, topLevel);
  // Every resource of one X client carries that client's bits outside the id mask.
  const uint32_t clientBits = ~xcb_get_setup(connection)->resource_id_mask;
  const uint32_t ownerClient = owner->owner & clientBits;
  return ownerClient == (client & clientBits) || ownerClient == (focused & clientBits);
}

}  // namespace zelp
