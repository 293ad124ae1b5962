// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/listbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

#include <algorithm>

#include "platform/desktop/builtincontrols.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/uitext.h"

namespace zelp {
namespace {

// Builds a list widget from LISTBOX style bits and, when the list uses tab stops, paints the item
// texts through its own delegate. Stops arrive in dialog units, are kept as pixels and are read
// again at each paint, so changing them needs just a repaint. With columns on, painting and
// ColumnsOf share LayOutColumns, which decides where a part starts and where it is cut.
constexpr int kDefaultTabStopDu = 32;
constexpr int kTabStopsShown = 32;  // a single interval repeats across any width

// Draws the item's text with the list's tab stops; the style draws the selection around it.
class TabbedItemDelegate : public QStyledItemDelegate {
 public:
  // The list is also the delegate's QObject parent and deletes it, so list_ stays valid for the
  // delegate's life.
  explicit TabbedItemDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QString text = opt.text;
    // The style then paints background and selection without the text, which was copied out above
    // and is drawn below with the tab stops.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    if (list_->Columns()) {
      PaintColumns(painter, opt, textRect, text);
      return;
    }
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    QList<QTextOption::Tab> tabs;
    for (int px : list_->TabStopPixels()) tabs.append(QTextOption::Tab(px, QTextOption::LeftTab));
    textOption.setTabs(tabs);
    textOption.setWrapMode(QTextOption::NoWrap);
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(textRect, text, textOption);
    painter->restore();
  }

 private:
  void PaintColumns(QPainter* painter, const QStyleOptionViewItem& opt, const QRect& textRect,
                    const QString& text) const {
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
    painter->setFont(opt.font);
    for (const ListColumnCell& cell :
         LayOutColumns(text, list_->TabStopPixels(), QFontMetrics(opt.font))) {
      // Moves the left edge alone, so a cell of width -1 still runs to the right end of the text
      // rectangle.
      QRect cellRect = textRect.adjusted(cell.x, 0, 0, 0);
      if (cell.width >= 0) cellRect.setWidth(cell.width);
      painter->drawText(cellRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cell.text);
    }
    painter->restore();
  }

  ListBox* list_;
};

}  // namespace

// With stops 50 and 120 and a space 4 pixels wide, "a\tb\tc\td" gives a at 0 with width 46, b at
// 50 with width 66, and "c d" at 120 with width -1.
std::vector<ListColumnCell> LayOutColumns(const QString& text, const std::vector<int>& stops,
                                          const QFontMetrics& metrics) {
  const QStringList parts = text.split(QLatin1Char('\t'));
  const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
  std::vector<ListColumnCell> cells;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const size_t column = static_cast<size_t>(i);
    if (column > stops.size()) {
      // There is a cell to join to: column 0 is never greater than the number of stops, so the
      // first part has been pushed by now.
      cells.back().text += QLatin1Char(' ') + parts[i];  // no stop left for it
      continue;
    }
    ListColumnCell cell;
    cell.x = column == 0 ? 0 : stops[column - 1];
    // Clamped at 0 because a negative width would read as "to the end of the row" when stops lie
    // closer than a space or run backwards.
    if (column < stops.size()) cell.width = std::max(0, stops[column] - cell.x - gap);
    cell.text = parts[i];
    cells.push_back(cell);
  }
  for (ListColumnCell& cell : cells)
    if (cell.width >= 0) cell.text = metrics.elidedText(cell.text, Qt::ElideRight, cell.width);
  return cells;
}

ListBox::ListBox(uint32_t style, QWidget* parent)
    : QListWidget(parent),
      sorted_((style & LBS_SORT) != 0),
      notify_((style & LBS_NOTIFY) != 0),
      useTabStops_((style & LBS_USETABSTOPS) != 0) {
  // LBS_EXTENDEDSEL wins when both multiple-selection bits are set.
  if (style & LBS_EXTENDEDSEL) setSelectionMode(ExtendedSelection);
  else if (style & LBS_MULTIPLESEL) setSelectionMode(MultiSelection);
  else setSelectionMode(SingleSelection);
  setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  setVerticalScrollBarPolicy((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                             : (style & WS_VSCROLL)        ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
  // The view may then take one row's size for all, so rows must stay equally high.
  setUniformItemSizes(true);
  // Qt reports selection changes made in code too, so SetCurrentSelection can also lead to
  // SelChange.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (notify_) emit SelChange();
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] {
    if (notify_) emit DoubleClick();
  });
  if (useTabStops_) {
    setItemDelegate(new TabbedItemDelegate(this));
    // Fills in the default stops, so they exist before the first paint.
    SetTabStops({});
  }
}

// In a sorted list holding "alpha" and "Beta", adding "ALPHA" passes its equal, stops at "Beta"
// and returns 1. The scan stops at the first greater item, so it relies on the items already being
// in order.
int ListBox::AddString(const QString& text) {
  if (!sorted_) return InsertString(-1, text);
  int index = 0;
  // After its equals, so items of the same text keep the order they came in.
  while (index < count() && QString::compare(item(index)->text(), text, Qt::CaseInsensitive) <= 0)
    ++index;
  insertItem(index, text);
  return index;
}

int ListBox::InsertString(int index, const QString& text) {
  // Too large an index appends as well: 7 in a list of 3 items becomes 3, which is also the value
  // returned.
  if (index < 0 || index > count()) index = count();
  insertItem(index, text);
  return index;
}

int ListBox::CurrentSelection() const {
  if (selectionMode() != SingleSelection) return -1;
  // Asks for the selection and not the current row, since a row can be current without being
  // selected.
  QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::SetCurrentSelection(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    // Clearing the selection alone would leave the old row current, and keyboard movement would go
    // on from there.
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(index);
}

// No value gives stops at 32, 64 up to 1024 dialog units; a single 40 gives 40, 80 up to 1280;
// zero or a negative single value falls back to 32. Several values are taken as given, in their
// order.
void ListBox::SetTabStops(std::span<const int> dialogUnits) {
  DialogBaseUnits units = DialogBaseUnitsOf(parentWidget() ? parentWidget() : this);
  tabStopsPx_.clear();
  if (dialogUnits.size() <= 1) {
    int interval = dialogUnits.empty() ? kDefaultTabStopDu : dialogUnits[0];
    if (interval <= 0) interval = kDefaultTabStopDu;
    for (int i = 1; i <= kTabStopsShown; ++i)
      tabStopsPx_.push_back(DialogXToPixels(i * interval, units));
  } else {
    for (int du : dialogUnits) tabStopsPx_.push_back(DialogXToPixels(du, units));
  }
  viewport()->update();
}

void ListBox::SetColumns(bool columns) {
  // Without LBS_USETABSTOPS the delegate is not installed, so the request is dropped and ColumnsOf
  // keeps reporting one text.
  columns_ = columns && useTabStops_;
  viewport()->update();
}

std::vector<ListColumnCell> ListBox::ColumnsOf(int row) const {
  const QListWidgetItem* shown = item(row);
  // A row outside the list has no item and gives no cells.
  if (!shown) return {};
  if (!columns_) return {ListColumnCell{0, -1, shown->text()}};  // one text, tabs and all
  return LayOutColumns(shown->text(), tabStopsPx_, QFontMetrics(font()));
}

QWidget* CreateListBoxControl(const ControlTemplate& control, QWidget* dialog) {
  return new ListBox(control.style, dialog);
}

}  // namespace zelp
