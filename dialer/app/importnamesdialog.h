// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AImportNamesDialog (resource 305): the preview of an import. It lists the entries that would
// be added (name and number), says how many numbers the list has already, and adds them with
// Add, through the phone list's whole-file write; a write that fails says so and keeps the
// preview open, the list as it was. Cancel adds nothing.
#pragma once

#include <string>

#include "dialer/app/contactimport.h"
#include "dialer/ui/dialerdialog.h"

namespace zelp {

class ListBox;

class AImportNamesDialog : public ADialerDialog {
  Q_OBJECT
 public:
  // source: what the contacts came from, as the summary names it (a file, the address book).
  AImportNamesDialog(QWidget* parent, const std::string& source, ImportPlan plan);

  // Adds the entries and ends with IDOK; false (the dialog open) when the list was not written.
  bool Add();

  ListBox* Entries() const { return entries_; }
  QString Summary() const;
  const ImportPlan& Plan() const { return plan_; }

 protected:
  void OnCommand(unsigned id) override;

 private:
  ImportPlan plan_;
  ListBox* entries_ = nullptr;
};

}  // namespace zelp
