// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/findnamedialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include <array>

#include "dialer/ui/helpcontexts.h"
#include "platform/desktop/listbox.h"
#include "resources/zelpdial/dialogs.h"

namespace zelp {
namespace {

// The number's column, in dialog units from the list's left edge.
constexpr std::array kFoundTabStops = {104};

}  // namespace

// The entries are copied, so the index Picked() returns counts in the list as it stood at this
// call; the opener must not reorder its own list before using it. If either control is missing the
// dialog stays inert: nothing is connected and Pick finds no list to read.
AFindNameDialog::AFindNameDialog(QWidget* parent, const std::vector<NameFinder::Entry>& entries)
    : ADialerDialog(IDD_FINDNAME, parent), entries_(entries) {
  text_ = qobject_cast<QLineEdit*>(Control(IDC_FINDTEXT));
  found_ = qobject_cast<ListBox*>(Control(IDC_FOUND));
  if (!text_ || !found_) return;
  found_->SetTabStops(kFoundTabStops);
  found_->SetColumns(true);
  finder_.SetEntries(entries_);
  connect(text_, &QLineEdit::textChanged, this, &AFindNameDialog::Find);
  connect(found_, &ListBox::DoubleClick, this, &AFindNameDialog::Pick);
  // Up and Down in the field move through the list, so that the hands stay on the keys.
  text_->installEventFilter(this);
  SetHelp(kNamesEditorHelp, HELP_CONTEXT);
  // textChanged fires only on a change, so the first fill is asked for here.
  Find(QString());
}

void AFindNameDialog::Find(const QString& text) {
  // Line n of the list must stand for shown_[n], the pairing Pick relies on, so both are rebuilt
  // together and in the same order.
  shown_ = finder_.Containing(text);
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(shown_.size()));
  for (int index : shown_) {
    const NameFinder::Entry& entry = entries_[static_cast<size_t>(index)];
    // An entry without a name shows its number in both columns: "" with 555 gives "555", a tab,
    // "555".
    lines << (entry.name.isEmpty() ? entry.number : entry.name) + QLatin1Char('\t') + entry.number;
  }
  found_->setUpdatesEnabled(false);
  found_->clear();
  found_->addItems(lines);
  found_->setUpdatesEnabled(true);
  found_->SetCurrentSelection(shown_.empty() ? -1 : 0);
}

void AFindNameDialog::Pick() {
  const int line = found_ ? found_->CurrentSelection() : -1;
  if (line < 0 || static_cast<size_t>(line) >= shown_.size()) return;
  picked_ = shown_[static_cast<size_t>(line)];
  EndDialog(IDOK);
}

void AFindNameDialog::OnCommand(unsigned id) {
  if (id == IDOK) {
    Pick();
    return;
  }
  ADialerDialog::OnCommand(id);
}

bool AFindNameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress && found_->count() > 0) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      const int step = key == Qt::Key_Up ? -1 : 1;
      const int line = std::clamp(found_->CurrentSelection() + step, 0, found_->count() - 1);
      found_->SetCurrentSelection(line);
      // Swallowed, so the field does not handle the key as well.
      return true;
    }
  }
  return ADialerDialog::eventFilter(watched, event);
}

}  // namespace zelp
