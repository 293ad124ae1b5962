// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/contactcommands.h"

#include <cstdio>
#include <memory>

#include "dialer/app/contactfile.h"
#include "dialer/app/contactimport.h"
#include "dialer/app/dialerfiles.h"
#include "dialer/app/dialersettings.h"
#include "dialer/app/numbercomparison.h"
#include "dialer/app/importhandover.h"
#include "dialer/app/importnamesdialog.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/app/userprogramdirectory.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/waitcursor.h"
#include "platform/messagetext.h"
#include "platform/module.h"
#include "resources/zelpdial/dialerresources.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Fills the placeholders of the string resource with the arguments, in the order given.
std::string Text(uint16_t id, std::initializer_list<std::string_view> args) {
  return FormatMessageText(MString(MStringId{id}).View(), args);
}

std::vector<PhoneListEntry> CurrentList() { return ReadPhoneList(PhoneListPath()); }

}  // namespace

// The country code and the phone list are read afresh on every call, so a plan reflects the
// settings and the list at that moment. A plan kept for long can therefore be out of date.
ImportPlan PlanWithTheUsersCountry(const std::vector<Contact>& contacts) {
  const NumberComparison comparison(DialerSettings(DialerSettingsFile()).OwnCountryCode());
  return PlanImport(contacts, CurrentList(), comparison);
}

// Scans all arguments and ignores those it does not know. A later import or export option replaces
// an earlier one, and --yes counts wherever it stands as an option: both "--yes --import a.vcf"
// and "--import a.vcf --yes" give kImportAll with the file a.vcf.
std::optional<ContactRequest> FindContactRequest(const std::vector<std::string>& arguments) {
  std::optional<ContactRequest> request;
  bool yes = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--yes") {
      yes = true;
    } else if (argument == "--import" || argument == "--export") {
      const bool import = argument == "--import";
      request = ContactRequest{
          import ? ContactRequest::Action::kImportPreview : ContactRequest::Action::kExport, "",
          ""};
      // An option at the very end has no file after it; its own name is kept so that
      // RunContactRequest can quote it in the message. Otherwise the index moves on, so the file
      // name is not examined as an option.
      if (i + 1 == arguments.size()) request->fileMissing = argument;
      else request->file = arguments[++i];
    }
  }
  // Decided after the loop because --yes may come before or after the import option. It has no
  // effect on an export.
  if (request && yes && request->action == ContactRequest::Action::kImportPreview)
    request->action = ContactRequest::Action::kImportAll;
  return request;
}

// Returns 0 when done, 1 when a file could not be read or written, and 2 when the option came
// without its file. Failures and the count of malformed values go to stderr, the results to
// stdout.
int RunContactRequest(const ContactRequest& request) {
  // Comes before the first call of Text, which looks its strings up among the resources.
  RegisterDialerResources();
  if (!request.fileMissing.empty()) {
    std::fprintf(stderr, "zelpdial: %s\n", Text(IDS_IMPORTOPTION, {request.fileMissing}).c_str());
    return 2;
  }
  // Settled before the settings or the phone list are touched, so that the whole request works
  // with one choice of program file.
  if (const std::string program = ChooseProgramFile(); program != GetModuleFileName())
    OverrideModuleFileName(program);
  std::string error;
  if (request.action == ContactRequest::Action::kExport) {
    const std::vector<PhoneListEntry> entries = CurrentList();
    if (!WriteContactFile(request.file, entries, error)) {
      std::fprintf(stderr, "zelpdial: %s\n", Text(IDS_EXPORTFAILED, {request.file, error}).c_str());
      return 1;
    }
    std::printf("%s\n", Text(IDS_EXPORTED, {std::to_string(entries.size()), request.file}).c_str());
    return 0;
  }
  std::vector<Contact> contacts;
  size_t malformed = 0;
  if (!ReadContactFile(request.file, contacts, error, &malformed)) {
    std::fprintf(stderr, "zelpdial: %s\n", Text(IDS_IMPORTFAILED, {request.file, error}).c_str());
    return 1;
  }
  // Malformed values are only a warning; the contacts that were read are still imported.
  if (malformed > 0)
    std::fprintf(stderr, "zelpdial: %s\n",
                 Text(IDS_IMPORTMALFORMED, {request.file, std::to_string(malformed)}).c_str());
  const ImportPlan plan = PlanWithTheUsersCountry(contacts);
  // With nothing to add the list file is not rewritten and the running dialer is not told.
  // Importing the same file twice thus reports 0 added the second time and still returns 0.
  if (!plan.added.empty() && !AddToPhoneList(PhoneListPath(), plan.added)) {
    std::fprintf(
        stderr, "zelpdial: %s\n",
        FormatMessageText(MString(MStringId{IDS_SAVEFAILED}).View(), {PhoneListPath().View()})
            .c_str());
    return 1;
  }
  // Told only after the list has been written, so that a dialer reading it again finds the new
  // entries.
  if (!plan.added.empty()) TellRunningDialerTheListChanged();
  // One entry per line, name and number parted by a tab, ahead of the summary.
  for (const PhoneListEntry& entry : plan.added)
    std::printf("%s\t%s\n", entry.name.GetText(), entry.number.GetText());
  std::printf(
      "%s\n",
      Text(IDS_IMPORTED, {std::to_string(plan.added.size()), std::to_string(plan.known)}).c_str());
  if (plan.tooLong > 0)
    std::printf("%s\n", Text(IDS_IMPORTTOOLONG,
                             {std::to_string(plan.tooLong), std::to_string(kLongestImportedText)})
                            .c_str());
  return 0;
}

// A file of tens of megabytes, or of many thousands of contacts, takes a second or two.
std::string ReadContactsToImport(const std::string& hostPath, std::vector<Contact>& contacts) {
  // Lives to the end of the function, so the wait cursor covers reading and parsing and is gone
  // before a caller shows a message.
  const WaitCursor wait;
  std::string error;
  if (ReadContactFile(hostPath, contacts, error)) return "";
  return Text(IDS_IMPORTFAILED, {hostPath, error});
}

bool PreviewImport(QWidget* parent, const std::string& source,
                   const std::vector<Contact>& contacts) {
  // Held by pointer so that it can end early: planning and filling the dialog take time, but the
  // user must not be left with a wait cursor while the preview is open.
  auto wait = std::make_unique<WaitCursor>();
  AImportNamesDialog preview(parent, source, PlanWithTheUsersCountry(contacts));
  wait.reset();
  return preview.exec() == IDOK;
}

void ShowContactsProblem(QWidget* parent, const std::string& text) {
  const MString caption(MStringId{IDS_APPNAME});
  MessageBox(parent, text.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

bool ImportNamesWithPreview(QWidget* parent, const std::string& hostPath) {
  std::vector<Contact> contacts;
  // An empty string means the file was read; anything else is the finished message for the box.
  if (const std::string problem = ReadContactsToImport(hostPath, contacts); !problem.empty()) {
    ShowContactsProblem(parent, problem);
    return false;
  }
  return PreviewImport(parent, hostPath, contacts);
}

bool ExportNames(QWidget* parent, const std::string& hostPath) {
  std::string error;
  // The list is read from disk at this moment, so the export holds what is stored there.
  if (WriteContactFile(hostPath, CurrentList(), error)) return true;
  ShowContactsProblem(parent, Text(IDS_EXPORTFAILED, {hostPath, error}));
  return false;
}

}  // namespace zelp
