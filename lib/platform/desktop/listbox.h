// "LISTBOX" controls. AddString keeps an LBS_SORT list in order (letters without regard to
// case, as the platform sorts); with LBS_USETABSTOPS a tab in an item moves to the next tab stop,
// set in dialog units. SelChange and DoubleClick are sent only by an LBS_NOTIFY list.
#pragma once

#include <QListWidget>
#include <span>
#include <vector>

namespace zelp {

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

 signals:
  void SelChange();
  void DoubleClick();

 private:
  bool sorted_;
  bool notify_;
  bool useTabStops_;
  std::vector<int> tabStopsPx_;
};

}  // namespace zelp
