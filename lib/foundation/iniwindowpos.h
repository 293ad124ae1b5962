// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MIniWindowPos: a window's top-left corner under the keys "Top" and "Left" of one section, in
// screen pixels; -32768 means the system chooses. A position that would put the window's caption
// out of reach on this desktop (all its monitors) reads back as -32768, and a minimized or
// maximized window leaves the stored position alone. Like the key records it refers to the file's
// path without owning it.
#pragma once

#include "foundation/mstring.h"
#include "foundation/placedwindow.h"

namespace zelp {

constexpr int kDefaultWindowPos = -32768;

class MIniWindowPos {
 public:
  MIniWindowPos(const MString& file, const MString& section, const MPlacedWindow& window)
      : file_(&file), section_(section), window_(&window) {}
  MIniWindowPos(MString&&, const MString&, const MPlacedWindow&) = delete;

  int ReadTop() const;   // kept when within the desktop's height and not above it by a caption
  int ReadLeft() const;  // kept when within the desktop's width and not left of it by a scroll bar
  // Written behind: once the moves settle (see WritePrivateProfileStringBehind).
  void SaveTop();
  void SaveLeft();

 private:
  int Read(const char* key, int limit, int lowest) const;
  void Save(const char* key, int value, int limit);

  const MString* file_;
  MString section_;
  const MPlacedWindow* window_;
};

}  // namespace zelp
