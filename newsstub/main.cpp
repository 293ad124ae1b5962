// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ZELPNEWS: opens the product news help file at its index and ends. It has no window and no
// settings; finding the file and reporting a missing one are the help viewer's business.
#include "platform/help/winhelp.h"
#include "platform/version/standardoptions.h"
#include "platform/version/versionrecord.h"

ZELP_VERSION_RECORD(.fileVersion = {1, 0, 0, 0}, .productVersion = {1, 0, 0, 0},
                    .fileType = zelp::VFT_APP,
                    .strings = {{{"FileDescription", "ZELP News Stub"},
                                 {"ProductName", "ZELP News"},
                                 {"InternalName", "ZELPNEWS"},
                                 {"OriginalFilename", "ZELPNEWS.EXE"},
                                 {"FileVersion", "1.0.0.0"},
                                 {"ProductVersion", "1.00"}}});

// The module's one export; it does nothing.
extern "C" [[gnu::visibility("default")]] void WINXPORT() {}

int main(int argc, char** argv) {
  constexpr char kUsage[] =
      "Usage: zelpnews\n"
      "       zelpnews --help | --version\n"
      "\n"
      "Opens the product news (ZELPNEWS.HLP) at its contents in the help viewer and ends.\n";
  const zelp::ProgramAbout about{"zelpnews", "ZELP News", "1.00", kUsage};
  if (std::optional<int> answered = zelp::AnswerStandardOption(argc, argv, about)) return *answered;
  zelp::WinHelp("ZELPNEWS.HLP", zelp::HELP_INDEX, 0);
  return 1;  // whatever WinHelp returned
}
