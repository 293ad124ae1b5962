// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// progman: the Program Manager that installers talk to. Serves the "Progman" DDE conversation on
// the session bus and keeps program groups as submenus of the applications menu; it ends by
// itself a minute after the last conversation.
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/bus/programbus.h"
#include "platform/desktop/timerdriver.h"
#include "platform/version/productversion.h"
#include "platform/version/standardoptions.h"
#include "platform/version/versionrecord.h"
#include "tools/progman/progmanservice.h"

// The version record the installer compares before it replaces an installed copy.
ZELP_VERSION_RECORD(.fileVersion = zelp::kProductFileVersion,
                    .productVersion = zelp::kProductFileVersion, .fileType = zelp::VFT_APP,
                    .strings = {{{"FileDescription", "ZELP Program Manager"},
                                 {"ProductName", "ZELP Dialer"},
                                 {"InternalName", "PROGMAN"},
                                 {"OriginalFilename", "PROGMAN.EXE"},
                                 {"FileVersion", "3.1.0.0"},
                                 {"ProductVersion", zelp::kProductVersionText}}});

namespace {

constexpr const char* kUsage =
    "Usage: progman\n"
    "       progman --help | --version\n"
    "\n"
    "Serves the \"Progman\" DDE conversation on the session bus (org.zelp.dde.PROGMAN) and\n"
    "carries out its commands on the freedesktop applications menu:\n"
    "  [CreateGroup(name)]  [AddItem(command line[,item name])]  [DeleteGroup(name)]\n"
    "  [ShowGroup(name,show command)]\n"
    "Ends after a minute without a conversation. Exit status: 0 after that time or when another\n"
    "Program Manager already serves the bus, 1 when the session bus cannot be reached.\n";

}  // namespace

int main(int argc, char** argv) {
  const zelp::ProgramAbout about{"progman", "ZELP Program Manager", zelp::kProductVersionText,
                                 kUsage};
  if (std::optional<int> answered = zelp::AnswerStandardOption(argc, argv, about)) return *answered;
  if (argc > 1) {
    bool help = std::strcmp(argv[1], "-h") == 0;
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  QCoreApplication application(argc, argv);
  zelp::InstallDesktopTimerDriver();
  zelp::progman::ProgmanService service([] { QCoreApplication::exit(0); });
  std::string error;
  if (!service.Start(&error)) {
    std::fprintf(stderr, "progman: %s\n", error.c_str());
    return zelp::ProgramBusConnected() ? 0 : 1;  // connected: another one serves already
  }
  return application.exec();
}
