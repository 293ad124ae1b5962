// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/combobox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <algorithm>

#include "platform/desktop/builtincontrols.h"

namespace zelp {

ComboBox::ComboBox(uint32_t style, QWidget* parent)
    : QComboBox(parent), sorted_((style & CBS_SORT) != 0) {
  uint32_t kind = style & CBS_TYPEMASK;
  setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
  setInsertPolicy(NoInsert);  // typing never adds to the list; the program does
  if (QLineEdit* edit = lineEdit()) edit->setMaxLength(32767);
  setDuplicatesEnabled(true);
}

int ComboBox::AddString(const QString& text) {
  if (!sorted_) return InsertString(-1, text);
  int index = 0;
  // Stepping past equal texts puts a duplicate after its twins: "b" added to a, B, c gets index 2.
  while (index < count() && QString::compare(itemText(index), text, Qt::CaseInsensitive) <= 0)
    ++index;
  insertItem(index, text);
  return index;
}

int ComboBox::InsertString(int index, const QString& text) {
  if (index < 0 || index > count()) index = count();
  insertItem(index, text);
  return index;
}

void ComboBox::SetDroppedHeight(int pixels) {
  droppedHeight_ = pixels;
  int field = std::min(sizeHint().height(), pixels);
  resize(width(), field);
  int itemHeight = std::max(1, fontMetrics().height() + 2);
  // With 100 pixels, a 20-pixel field and 14-pixel font, (100 - 20) / 16 shows 5 items.
  setMaxVisibleItems(std::max(1, (pixels - field) / itemHeight));
}

void ComboBox::showPopup() {
  QComboBox::showPopup();
  QWidget* popup = view()->window();
  if (popup != window() && popup->width() > width()) {
    const QRect shown = popup->geometry();
    // The list stays under (or over) the field, at its left edge, and its long items elide.
    popup->setGeometry(mapToGlobal(QPoint(0, 0)).x(), shown.y(), width(), shown.height());
  }
}

QWidget* CreateComboBoxControl(const ControlTemplate& control, QWidget* dialog) {
  return new ComboBox(control.style, dialog);
}

}  // namespace zelp
