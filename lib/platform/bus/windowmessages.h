// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Window messages between programs over the session bus. A program that serves its main window
// receives posted, sent and broadcast messages through one handler, always called from the Qt
// event queue (never inside the bus dispatch), so a handler may open a modal dialog. Only
// HWND_BROADCAST and programs named by their DDE application reach across processes: windows
// inside a program are Qt objects that are called directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zelp {

constexpr uint16_t HWND_BROADCAST = 0xFFFF;

// message: this program's number for a registered message, or the private message's number.
using WindowMessageHandler = std::function<void(unsigned message, uint32_t wParam, int32_t lParam)>;

// All of it belongs to the thread of the QCoreApplication.
class WindowMessageService {
 public:
  // The main window: gets what is posted to this program (Post, PostToProgram), sent to all and
  // broadcast. Exports org.zelp.Window at /org/zelp/window, owns org.zelp.window.p<pid> and
  // listens to every program's broadcasts, its own included. Serving again replaces the handler.
  // Returns false when the bus cannot be reached (ProgramBusError() says why).
  static bool Serve(WindowMessageHandler handler);
  // The main window goes; messages already queued for it are dropped.
  static void Stop();
  static bool Serving();

  // Another top-level window of the program (a hidden one included): hears what is broadcast or
  // sent to all, not what is posted to the program. Returns an id for Unlisten, 0 without a bus.
  static int Listen(WindowMessageHandler handler);
  static void Unlisten(int id);
};

// Posts to every window of every program (the broadcast signal), returning at once. Returns
// false for any window but HWND_BROADCAST, for a number in 0xC000-0xFFFF that was never
// registered and when the bus cannot be reached.
bool PostMessage(uint16_t window, unsigned message, uint32_t wParam, int32_t lParam);

struct SendToAllResult {
  int programs = 0;  // programs with a window when the message went out, this one included
  int answered = 0;  // those that had handled it within the time allowed
};

// "Send to all top-level windows and wait": every program serving or listening handles the
// message, this program's own windows by a direct call; returns when all have answered or
// timeoutMs has passed. Blocks the calling thread without serving its event queue, as a sent
// message does.
SendToAllResult SendMessageToAll(unsigned message, uint32_t wParam, int32_t lParam, int timeoutMs);

// Posts to the program that serves the DDE application name ("ZELPDIAL" -> org.zelp.dde.ZELPDIAL).
// Returns once that program has queued it; on failure says why in *error when given.
bool PostToProgram(const char* application, unsigned message, uint32_t wParam, int32_t lParam,
                   std::string* error = nullptr);

}  // namespace zelp
