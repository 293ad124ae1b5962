// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The core services the dialer binds: start-up and shutdown, buffered text files, per-window
// timers, the system-wide hot key and window bookkeeping. Results are those the dialer relies
// on: 0 for failure, a null stream for a file that is not available. A stream opened for writing
// replaces its file only when it is closed without an error, so no failed write cuts a file,
// and its close says whether it did.
#pragma once

#include <cstdint>

#include "platform/timerqueue.h"

namespace zelp {

// A window as the core services see it: a timer target that can also take posted messages
// (the hot key arrives as the message it was registered with).
class CoreWindow : public TimerTarget {
 public:
  virtual void OnCoreMessage(unsigned message, unsigned wParam, int32_t lParam) = 0;

 protected:
  ~CoreWindow();  // releases the window's timers and hot keys
};

int CoreStartup();
void CoreShutdown();

// ---- buffered text files
constexpr int kCoreFileRead = 64;
constexpr int kCoreFileCreate = 4097;  // create or truncate for writing

struct CoreStream;

// path is a DOS path. Returns nullptr when the file is not available.
CoreStream* CoreFileOpen(const char* path, int reserved, int mode);
// Zeroes capacity + 1 bytes of buffer, then reads the next line (at most capacity characters,
// its line end kept) and NUL-terminates it. A line ends in LF, CR LF or a CR alone.
// Returns the number of characters read.
int CoreFileReadLine(CoreStream* stream, char* buffer, int capacity);
// The next byte 0-255, or -1 at the end of the file.
int CoreFileGetChar(CoreStream* stream);
// Returns the number of characters written.
int CoreFileWrite(CoreStream* stream, const char* text);
bool CoreFileAtEnd(const CoreStream* stream);
bool CoreFileHasError(const CoreStream* stream);
void CoreFileClearStatus(CoreStream* stream);
// A stream opened for writing replaces its file here: false when anything of that failed (a
// write, the flush to the disk, the rename), and the old file is then left as it was. A file
// that is a symbolic link is written at its target.
bool CoreFileClose(CoreStream* stream, int reserved);
// Removes the temporary files a killed writer of path left beside it (or beside the target of
// its link): only this user's regular files that no running writer holds. Returns how many.
int CoreFileRemoveStaleTemporaries(const char* path);

// ---- per-window timers: OnTimer(id) every interval until killed; 0 = soonest
void CoreSetTimer(CoreWindow* window, unsigned id, uint32_t intervalMs, uint32_t reserved);
void CoreKillTimer(CoreWindow* window, unsigned id);

// ---- system-wide hot key (bits 0-15 virtual key, 16 Ctrl, 17 Shift, 18 Alt)
// Pressing the combination anywhere delivers OnCoreMessage(message, wParam, lParam).
bool CoreRegisterHotKey(CoreWindow* window, unsigned message, unsigned wParam, int32_t lParam,
                        uint32_t keyCode);
void CoreUnregisterHotKey(CoreWindow* window, uint32_t keyCode);

// ---- window bookkeeping
void CoreReleaseWindow(CoreWindow* window);  // the window's timers and hot keys end
void CoreAttachWindow(CoreWindow* window);
void CoreDetachWindow(CoreWindow* window);
int CoreAttachedWindowCount();

}  // namespace zelp
