// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// "LISTBOX" controls. AddString keeps an LBS_SORT list in order (letters without regard to
// case, as the platform sorts); with LBS_USETABSTOPS a tab in an item moves to the next tab stop,
// set in dialog units. SelChange and DoubleClick are sent only by an LBS_NOTIFY list. A list
// whose tab stops are columns cuts each part of an item at the next stop, so a long part never
// pushes the ones after it out of their column.
#pragma once

#include <QListWidget>
#include <QString>
#include <span>
#include <vector>

class QFontMetrics;

namespace zelp {

// One part of a tabbed item as a list with columns draws it: from x (pixels from the text's
// start), width pixels wide (-1: to the end of the row), showing text (cut with "..." to fit).
struct ListColumnCell {
  int x = 0;
  int width = -1;
  QString text;
};
// The parts of text between its tabs, each in the column that starts at its stop (the first at
// 0) and ends a space before the next one; a part that has no stop left is joined to the last.
std::vector<ListColumnCell> LayOutColumns(const QString& text, const std::vector<int>& stops,
                                          const QFontMetrics& metrics);

class ListBox : public QListWidget {
  Q_OBJECT
 public:
  ListBox(uint32_t style, QWidget* parent);

  // The index the item went to.
  int AddString(const QString& text);
  // index -1 appends; the item is never sorted in.
  int InsertString(int index, const QString& text);
  // -1 (none selected) in a multiple-selection list or when nothing is selected.
  int CurrentSelection() const;
  // -1 clears the selection.
  void SetCurrentSelection(int index);

  // LB_SETTABSTOPS: none gives a stop every 32 dialog units, one value a stop every that many,
  // several values a stop at each.
  void SetTabStops(std::span<const int> dialogUnits);
  std::vector<int> TabStopPixels() const { return tabStopsPx_; }
  bool UsesTabStops() const { return useTabStops_; }
  // Makes the tab stops columns (see above); a list of LBS_USETABSTOPS only.
  void SetColumns(bool columns);
  bool Columns() const { return columns_; }
  // Item row as the list draws it: in columns, else as one text.
  std::vector<ListColumnCell> ColumnsOf(int row) const;

 signals:
  void SelChange();
  void DoubleClick();

 private:
  bool sorted_;
  bool notify_;
  bool useTabStops_;
  bool columns_ = false;
  std::vector<int> tabStopsPx_;
};

}  // namespace zelp
