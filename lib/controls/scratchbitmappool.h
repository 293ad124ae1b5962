// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The off-screen bitmaps every custom control paints into before it copies the picture to the
// screen in one go, so nothing flickers. Four slots for the whole program: Acquire lends the
// free bitmap of the request's orientation that fits most tightly (growing one when none fits),
// and the painter must Release it before its paint handler returns. Five nested painters: the
// fifth gets nothing and draws nothing.
#pragma once

#include <QPixmap>
#include <QPainter>
#include <array>
#include <functional>
#include <memory>

namespace zelp {

class ScratchBitmapPool {
 public:
  static constexpr int kSlots = 4;

  struct Slot {
    bool inUse = false;
    bool wide = false;  // the request that created the bitmap was wider than high
    std::unique_ptr<QPixmap> bitmap;
    int width = 0, height = 0;
    int largest = 0;  // the larger side of that request
  };

  // Makes a bitmap of that size compatible with the screen; a null pixmap when it cannot.
  using Allocator = std::function<QPixmap(int width, int height)>;

  // With no allocator: screen pixmaps, none without a QGuiApplication.
  explicit ScratchBitmapPool(Allocator allocator = {});

  // At least width x height, marked in use; nullptr when a side is not positive, every slot is
  // lent out or no bitmap can be made.
  QPixmap* Acquire(int width, int height);
  // For a widget's paint at the screen's device pixel ratio: at least width x height logical
  // pixels, that is width x height times ratio of the bitmap's own, with that ratio set on it,
  // so a painter on it draws in the widget's coordinates and the copy to the screen is sharp.
  QPixmap* Acquire(int width, int height, qreal ratio);
  // Copies the bitmap's top-left width x height logical pixels to painter at (0, 0), pixel for
  // pixel.
  static void DrawOnScreen(QPainter& painter, const QPixmap& bitmap, int width, int height);
  // 1 when the bitmap is the pool's (its slot is free again), else 0.
  int Release(const QPixmap* bitmap);

  const Slot& SlotAt(int index) const { return slots_[index]; }
  // Deletes every bitmap (program exit).
  void Clear();

 private:
  std::array<Slot, kSlots> slots_;
  Allocator allocator_;

  int ChooseSlot(bool wide, int largest) const;
  bool Betters(const Slot& other, const Slot& candidate, bool wide, int largest) const;
};

// The program's pool; emptied when the application object goes.
ScratchBitmapPool& ScratchBitmaps();

}  // namespace zelp
