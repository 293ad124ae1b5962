// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// zelpdial: the ZELP Dialer program. "zelpdial tel:NUMBER", "callto:NUMBER" or
// "--dial NUMBER" dials: through a dialer that runs already, else once this one is up.
#include <QApplication>
#include <QTimer>

#include "dialer/app/contactcommands.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerfiles.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/dialline.h"
#include "dialer/app/displaycheck.h"
#include "dialer/app/importhandover.h"
#include "dialer/app/linkrequest.h"
#include "dialer/app/terminationsignals.h"
#include "dialer/app/userprogramdirectory.h"
#include "foundation/directorypaths.h"
#include "platform/bus/globalatoms.h"
#include "platform/desktop/classiclook.h"
#include "platform/module.h"
#include "platform/version/productversion.h"
#include "platform/version/standardoptions.h"
#include "platform/version/versionrecord.h"
#include "controls/controlclasses.h"
#include "resources/zelpdial/dialerresources.h"
#include "resources/zelpdial/dialericon.h"
#include "resources/zelpdial/strings.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> arguments;
  const QStringList given = QApplication::arguments();
  for (qsizetype i = 1; i < given.size(); ++i) arguments.push_back(given[i].toStdString());
  return arguments;
}

constexpr char kUsage[] =
    "Usage: zelpdial\n"
    "       zelpdial tel:NUMBER | callto:NUMBER\n"
    "       zelpdial --dial NUMBER\n"
    "       zelpdial --import FILE [--yes] | --export FILE.vcf|FILE.csv\n"
    "       zelpdial --help | --version\n"
    "\n"
    "Starts ZELP Dialer, the telephone dialer for a Hayes modem on a serial port; one runs in\n"
    "a session, and starting it again brings that one to the front. Given a number (a tel:\n"
    "or callto: link, or --dial NUMBER) the running dialer dials it, else this one once it\n"
    "is up. --import shows which names and numbers of a vCard or CSV file would be added to the\n"
    "phone list (in the dialer that runs, if one does) and adds them once confirmed (with --yes\n"
    "at once, printing them); --export writes the list as vCard 3.0 or CSV. Exit status: 0, or 1\n"
    "when a number was refused or could not be handed over, or a file could not be imported or\n"
    "exported.\n";

}  // namespace

// The version record the installer compares before it replaces an installed copy.
ZELP_VERSION_RECORD(.fileVersion = zelp::kProductFileVersion,
                    .productVersion = zelp::kProductFileVersion, .fileType = zelp::VFT_APP,
                    .strings = {{{"FileDescription", "ZELP Dialer"},
                                 {"ProductName", "ZELP Dialer"},
                                 {"InternalName", "ZELPDIAL"},
                                 {"OriginalFilename", "ZELPDIAL.EXE"},
                                 {"FileVersion", "3.1.0.0"},
                                 {"ProductVersion", zelp::kProductVersionText}}});

int main(int argc, char** argv) {
  // A launcher (gio, a browser) may give the program a pipe for its output and close it once the
  // program runs: a warning written there must fail, not end the dialer.
  std::signal(SIGPIPE, SIG_IGN);
  const zelp::ProgramAbout about{"zelpdial", "ZELP Dialer", zelp::kProductVersionText, kUsage};
  if (std::optional<int> answered = zelp::AnswerStandardOption(argc, argv, about)) return *answered;
  std::vector<std::string> given(argv + 1, argv + argc);
  const std::optional<zelp::ContactRequest> contacts = zelp::FindContactRequest(given);
  if (contacts && (contacts->action != zelp::ContactRequest::Action::kImportPreview ||
                   !contacts->fileMissing.empty()))
    return zelp::RunContactRequest(*contacts);
  if (const std::string reason = zelp::MissingDisplayReason(); !reason.empty())
    return zelp::RefuseToStartWithoutDisplay(argc, argv, reason);
  QApplication application(argc, argv);
  QApplication::setApplicationName("zelpdial");
  // The menu entry's name, without a display name: Qt would append that to every caption the
  // window manager shows.
  QApplication::setDesktopFileName("org.zelp.dialer");
  // Every window of the program carries its icon: also a Dial dialog opened with no window of
  // the program behind it (the hot key, a bus request, a link, Call back) and a message box.
  QApplication::setWindowIcon(zelp::DialerIcon());
  zelp::ApplyClassicLook(application);
  // An installed copy keeps the user's files in the user's own drive tree.
  if (const std::string program = zelp::ChooseProgramFile(); program != zelp::GetModuleFileName())
    zelp::OverrideModuleFileName(program);

  if (contacts) {
    zelp::RegisterDialerResources();
    // The dialer that runs reads the file and shows the preview over its window.
    if (zelp::GlobalFindAtom(zelp::kSingleInstanceName))
      return zelp::HandImportToRunningDialer(contacts->file) ? 0 : 1;
    // The preview alone: the phone list it adds to is the one a dialer shows once it starts.
    // Whether the user adds or cancels, the import has done what was asked.
    zelp::RegisterControlClasses();
    std::vector<zelp::Contact> read;
    if (const std::string problem = zelp::ReadContactsToImport(contacts->file, read);
        !problem.empty()) {
      std::fprintf(stderr, "zelpdial: %s\n", problem.c_str());
      zelp::ShowContactsProblem(nullptr, problem);
      return 1;
    }
    zelp::PreviewImport(nullptr, contacts->file, read);
    return 0;
  }

  zelp::ADialerApp dialer;
  zelp::TerminationSignals endOnSignal([](int) { zelp::EndDialerOnSignal(); });
  zelp::ResolveDialerFiles();
  const std::optional<zelp::LinkRequest> link =
      zelp::FindLinkRequest(ProgramArguments(), zelp::SipLineChosen(zelp::DialerSettingsFile()));
  if (link && link->refused) {
    zelp::ReportRefusedRequest(link->given, link->problem);
    return 1;
  }
  // The running copy composes and dials the number with its settings; this one ends, as any
  // second copy does.
  if (link && zelp::GlobalFindAtom(zelp::kSingleInstanceName))
    return zelp::HandToRunningDialer(link->given) ? 0 : 1;
  if (!dialer.StartUp()) {
    dialer.ShutDown();
    return 0;
  }
  if (link) {
    // Composed by the Dial dialog, after the start-up checks, which may just have set the modem up.
    QTimer::singleShot(0, &application, [&dialer, &link] {
      if (zelp::ADialerFrame* frame = dialer.MainWindow())
        frame->DialText(zelp::MString(link->given));
    });
  }
  if (!zelp::DialerEndedBySignal()) QApplication::exec();
  return dialer.ShutDown();
}
