// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/addressbookimport.h"

#include <QPointer>

#include <string>

#include "dialer/app/contactcommands.h"
#include "dialer/app/contactimport.h"
#include "dialer/app/desktopaddressbook.h"
#include "dialer/app/importnamesdialog.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "platform/messageboxcodes.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Runs one import from the address book as a modal preview. The book is opened first, and a
// failure known at once ends in a message box without a preview. Otherwise the local function show
// moves the preview on: to the plan when the book is ready, or closed when it has failed. It runs
// directly if the state is already settled, else on each state change while exec runs.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

bool ImportFromAddressBook(QWidget* parent, DesktopAddressBook& book) {
  // A book that failed before is tried again: the user may have installed or started it since.
  if (book.Failed()) book.Reopen();
  else book.Open();
  std::string problem;
  const MString caption(MStringId{IDS_APPNAME});
  if (book.Failed()) {
    MessageBox(parent, book.Problem().c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const std::string source(MString(MStringId{IDS_ADDRESSBOOKSOURCE}).View());
  // The pointer turns null if the dialog is destroyed while exec runs its event loop, which is why
  // show tests it first.
  QPointer<AImportNamesDialog> preview = new AImportNamesDialog(parent, source, {});
  auto show = [&] {
    if (!preview) return;
    if (book.GetState() == DesktopAddressBook::State::kReady) {
      std::string note;
      if (!book.BookProblems().empty())
        note = FormatMessageText(MString(MStringId{IDS_ADDRESSBOOKUNREAD}).View(),
                                 {Joined(book.BookProblems())});
      preview->ShowPlan(PlanWithTheUsersCountry(book.Contacts()), note);
    } else if (book.Failed()) {
      // The text is only kept here and shown after exec has returned and the preview is gone, so
      // the message does not open over a dialog that is closing.
      problem = book.Problem();
      preview->EndDialog(IDCANCEL);
    }
  };
  if (book.GetState() == DesktopAddressBook::State::kReading) {
    preview->ShowWaiting(TextToQString(MString(MStringId{IDS_ADDRESSBOOKREADING}).View()));
    // The preview is the connection's context: deleting it ends the connection, so show, which
    // refers to this function's locals, is not called after they are gone.
    QObject::connect(&book, &DesktopAddressBook::StateChanged, preview.data(), show);
  } else {
    show();
  }
  const bool added = preview->exec() == IDOK;
  // Deleting a null pointer does nothing, so a preview already destroyed is no special case.
  delete preview.data();
  if (!problem.empty())
    MessageBox(parent, problem.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
  return added;
}

}  // namespace zelp
