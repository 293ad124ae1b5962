// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// "COMBOBOX" controls: CBS_DROPDOWNLIST a fixed list, CBS_DROPDOWN and CBS_SIMPLE an editable
// field over it. The template's height is the field plus its dropped list; the field takes the
// font's height and the list shows as many items as that height holds.
#pragma once

#include <QComboBox>

namespace zelp {

class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  ComboBox(uint32_t style, QWidget* parent);

  // Sorted in (letters without regard to case) with CBS_SORT; the index the item went to.
  int AddString(const QString& text);
  // index -1 appends.
  int InsertString(int index, const QString& text);
  // The height of field plus list the template asked for, in pixels.
  void SetDroppedHeight(int pixels);
  int DroppedHeight() const { return droppedHeight_; }

  // The dropped list is as wide as the field, as a classic list always was: a style that sizes
  // it to its longest item stretched it to the screen's width for one long name.
  void showPopup() override;

 private:
  bool sorted_;
  int droppedHeight_ = 0;
};

}  // namespace zelp
