// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/scratchbitmappool.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace zelp {
namespace {

QPixmap ScreenPixmap(int width, int height) {
  if (!qGuiApp) return QPixmap();
  return QPixmap(width, height);
}

}  // namespace

ScratchBitmapPool::ScratchBitmapPool(Allocator allocator)
    : allocator_(allocator ? std::move(allocator) : Allocator(ScreenPixmap)) {}

// Whether a later free slot replaces the candidate: an empty slot beats a bitmap of the other
// orientation; a bitmap of the request's orientation beats an empty slot or the other
// orientation; between two of the request's orientation, one that fits beats one that does not,
// the smaller of two that fit wins, and the larger of two that do not.
bool ScratchBitmapPool::Betters(const Slot& other, const Slot& candidate, bool wide,
                                int largest) const {
  bool candidateMatches = candidate.bitmap && candidate.wide == wide;
  if (!other.bitmap) return candidate.bitmap && candidate.wide != wide;
  if (other.wide != wide) return false;
  if (!candidateMatches) return true;
  bool otherFits = other.largest >= largest;
  bool candidateFits = candidate.largest >= largest;
  if (otherFits && !candidateFits) return true;
  if (otherFits && candidateFits) return other.largest < candidate.largest;
  if (!otherFits && !candidateFits) return other.largest > candidate.largest;
  return false;
}

int ScratchBitmapPool::ChooseSlot(bool wide, int largest) const {
  int chosen = -1;
  for (int i = 0; i < kSlots && chosen < 0; ++i)
    if (!slots_[i].bitmap || !slots_[i].inUse) chosen = i;
  if (chosen < 0) return -1;
  for (int i = chosen + 1; i < kSlots; ++i)
    if (!slots_[i].inUse && Betters(slots_[i], slots_[chosen], wide, largest)) chosen = i;
  return chosen;
}

QPixmap* ScratchBitmapPool::Acquire(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const bool wide = height < width;
  const int largest = std::max(width, height);
  int index = ChooseSlot(wide, largest);
  if (index < 0) return nullptr;
  Slot& slot = slots_[index];
  if (slot.bitmap && slot.width >= width && slot.height >= height) {
    slot.inUse = true;
    return slot.bitmap.get();
  }
  // Growing keeps what the old bitmap could already hold, so it never shrinks on either side.
  int makeWidth = width, makeHeight = height;
  if (slot.bitmap) {
    makeWidth = std::max(makeWidth, slot.width);
    makeHeight = std::max(makeHeight, slot.height);
  }
  slot = Slot{};
  QPixmap made = allocator_(makeWidth, makeHeight);
  if (made.isNull()) return nullptr;
  slot.bitmap = std::make_unique<QPixmap>(std::move(made));
  slot.inUse = true;
  slot.wide = wide;
  slot.largest = largest;
  slot.width = slot.bitmap->width();
  slot.height = slot.bitmap->height();
  return slot.bitmap.get();
}

QPixmap* ScratchBitmapPool::Acquire(int width, int height, qreal ratio) {
  if (!(ratio > 0)) ratio = 1;
  QPixmap* bitmap = Acquire(static_cast<int>(std::ceil(width * ratio)),
                            static_cast<int>(std::ceil(height * ratio)));
  if (bitmap) bitmap->setDevicePixelRatio(ratio);
  return bitmap;
}

void ScratchBitmapPool::DrawOnScreen(QPainter& painter, const QPixmap& bitmap, int width,
                                     int height) {
  const qreal ratio = bitmap.devicePixelRatio();
  painter.drawPixmap(QRectF(0, 0, width, height), bitmap,
                     QRectF(0, 0, std::ceil(width * ratio), std::ceil(height * ratio)));
}

int ScratchBitmapPool::Release(const QPixmap* bitmap) {
  if (!bitmap) return 0;
  for (Slot& slot : slots_) {
    if (slot.bitmap.get() == bitmap) {
      slot.inUse = false;
      return 1;
    }
  }
  return 0;
}

void ScratchBitmapPool::Clear() {
  for (Slot& slot : slots_) slot = Slot{};
}

ScratchBitmapPool& ScratchBitmaps() {
  static ScratchBitmapPool pool;
  static bool watching = false;
  // Pixmaps must not outlive the application object they were made for.
  if (!watching && QCoreApplication::instance()) {
    watching = true;
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
      ScratchBitmaps().Clear();
      watching = false;
    });
  }
  return pool;
}

}  // namespace zelp
