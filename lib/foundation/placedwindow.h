// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MPlacedWindow: what the settings store needs to know of a top-level window to remember where
// it stood. The desktop layer implements it for its frames; the store only reads through it.
#pragma once

namespace zelp {

// A screen rectangle in pixels, right and bottom exclusive.
struct MRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class MPlacedWindow {
 public:
  virtual MRect GetWindowRect() const = 0;  // the frame's screen rectangle
  virtual bool IsIconic() const = 0;        // minimized
  virtual bool IsZoomed() const = 0;        // maximized

 protected:
  ~MPlacedWindow() = default;
};

}  // namespace zelp
