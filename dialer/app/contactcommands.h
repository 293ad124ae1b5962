// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The import and the export as File > Import Names... and Export Names... run them and as the
// command line asks for them: "zelpdial --import FILE" opens the import's preview,
// "--import FILE --yes" adds without asking and prints what it added, "--export FILE.vcf|.csv"
// writes the list. The two that ask nothing run without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialer/app/contact.h"

class QWidget;

namespace zelp {

struct ContactRequest {
  enum class Action { kImportPreview, kImportAll, kExport } action;
  std::string file;         // a host path, as given
  std::string fileMissing;  // non-empty: the option given without its file
};

// The request among the program's arguments, if there is one.
std::optional<ContactRequest> FindContactRequest(const std::vector<std::string>& arguments);

// Runs a request that needs no window (kImportAll, kExport, or one whose file is missing): the
// program file chosen as the dialer chooses it, the outcome on stdout or stderr. The exit status.
int RunContactRequest(const ContactRequest& request);

// The import's plan of the contacts against the phone list, numbers compared with the user's own
// country, as the callers' names are.
struct Contact;
struct ImportPlan;
ImportPlan PlanWithTheUsersCountry(const std::vector<Contact>& contacts);

// The preview of an import from the file; true when entries were added. A file that cannot be
// read is reported in a message box.
bool ImportNamesWithPreview(QWidget* parent, const std::string& hostPath);
// Its two steps: the contacts of the file, or "" and the message that says why not ("FILE
// cannot be imported: ..."); the preview of what they add to the list as it is now.
std::string ReadContactsToImport(const std::string& hostPath, std::vector<Contact>& contacts);
bool PreviewImport(QWidget* parent, const std::string& source,
                   const std::vector<Contact>& contacts);
// A message of the import or the export in a box.
void ShowContactsProblem(QWidget* parent, const std::string& text);
// Writes the phone list to the file (vCard by a .vcf or .vcard name, else CSV); a failure is
// reported in a message box.
bool ExportNames(QWidget* parent, const std::string& hostPath);

}  // namespace zelp
