// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AImportNamesDialog (resource 305): the preview of an import. It lists the entries that would
// be added (name and number), says how many numbers the list has already, and adds them with
// Add, through the phone list's whole-file write; a write that fails says so and keeps the
// preview open, the list as it was. Cancel adds nothing. While its contacts are still being
// read (from the address book service) it says so, with Add off, and shows the plan once given.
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

  // The plan replaced, with its summary; note is said after it ("" for nothing).
  void ShowPlan(ImportPlan plan, const std::string& note = "");
  // The summary says this instead, the list empty and Add off, until ShowPlan.
  void ShowWaiting(const QString& text);

  // Adds the entries and ends with IDOK; false (the dialog open) when the list was not written.
  bool Add();

  ListBox* Entries() const { return entries_; }
  QString Summary() const;
  const ImportPlan& Plan() const { return plan_; }

 protected:
  void OnCommand(unsigned id) override;

 private:
  std::string source_;
  ImportPlan plan_;
  ListBox* entries_ = nullptr;
};

}  // namespace zelp
