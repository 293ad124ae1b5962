// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// zelphelp FILE [--index | --context N | --partial-key KEY | --help-on-help | --quit]
// Shows a help file (a bare name such as ZELPDIAL.HLP is also looked for beside the viewer, with
// the installed help files); a viewer of the same file that is already running is told instead.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "helpchannelserver.h"
#include "helpnavigator.h"
#include "helpviewericon.h"
#include "helpwindow.h"
#include "platform/desktop/classiclook.h"
#include "platform/help/helpchannel.h"
#include "platform/help/helpfilesearch.h"
#include "platform/version/productversion.h"
#include "platform/version/standardoptions.h"
#include "platform/version/versionrecord.h"

// The version record the installer compares before it replaces an installed copy.
ZELP_VERSION_RECORD(.fileVersion = zelp::kProductFileVersion,
                    .productVersion = zelp::kProductFileVersion, .fileType = zelp::VFT_APP,
                    .strings = {{{"FileDescription", "ZELP Help Viewer"},
                                 {"ProductName", "ZELP Dialer"},
                                 {"InternalName", "ZELPHELP"},
                                 {"OriginalFilename", "ZELPHELP.EXE"},
                                 {"FileVersion", "3.1.0.0"},
                                 {"ProductVersion", zelp::kProductVersionText}}});

namespace {

constexpr char kUsage[] =
    "usage: zelphelp FILE [--index | --context N | --partial-key KEY | --help-on-help | --quit]\n"
    "       zelphelp --help | --version\n";

constexpr char kOptions[] =
    "\n"
    "Shows the help file FILE; a viewer that shows FILE already is told instead.\n"
    "  --index            the contents (the default)\n"
    "  --context N        the topic of context number N\n"
    "  --partial-key KEY  the search, KEY filled in\n"
    "  --help-on-help     how to use the viewer\n"
    "  --quit             close the viewer of FILE, if one runs\n"
    "Exit status: 0 shown or taken by a running viewer, 1 the file cannot be read, 2 wrong\n"
    "usage.\n";

std::vector<std::string> Arguments(const QStringList& all) {
  std::vector<std::string> args;
  for (qsizetype i = 1; i < all.size(); ++i) args.push_back(all[i].toStdString());
  return args;
}

// The viewer's own directory, where the installed help files sit beside it; "" when unknown.
std::string ViewerDirectory() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

// The help file a command line names, as every party names it.
std::string HelpFilePath(const std::string& given) {
  return zelp::CanonicalHelpPath(zelp::FindHelpFile(given, ViewerDirectory()));
}

// A request that a running viewer took, or a quit with none running, needs no window at all.
bool HandledWithoutWindow(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  zelp::HelpCommandLine cl = zelp::ParseHelpCommandLine(args);
  if (!cl.ok) return false;  // perhaps toolkit options; QApplication takes those first
  std::string file = HelpFilePath(cl.file);
  if (zelp::SendHelpRequest(file, cl.request) == zelp::HelpDelivery::Delivered) return true;
  return cl.request.action == zelp::HelpAction::Quit;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = std::string(kUsage) + kOptions;
  const zelp::ProgramAbout about{"zelphelp", "ZELP Help Viewer", zelp::kProductVersionText, usage};
  if (std::optional<int> answered = zelp::AnswerStandardOption(argc, argv, about)) return *answered;
  if (HandledWithoutWindow(argc, argv)) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName("zelphelp");
  QApplication::setWindowIcon(zelp::HelpViewerIcon());  // every window, the message boxes too
  zelp::ApplyClassicLook(app);
  zelp::HelpCommandLine cl = zelp::ParseHelpCommandLine(Arguments(QApplication::arguments()));
  if (!cl.ok) {
    std::fprintf(stderr, "zelphelp: %s\n%s", cl.error.c_str(), kUsage);
    return 2;
  }
  std::string file = HelpFilePath(cl.file);
  zelp::HelpFileLoad load = zelp::LoadHelpFile(file);
  if (load.status != zelp::HelpFileStatus::Ok) {
    QMessageBox::critical(nullptr, QObject::tr("Help"),
                          QString::fromStdString(zelp::HelpLoadProblem(load.status, file)));
    return 1;
  }
  zelp::HelpNavigator navigator(std::move(load.file));
  zelp::HelpWindow window(navigator);
  if (!window.Apply(cl.request)) return 0;
  zelp::HelpChannelServer channel;
  QObject::connect(&channel, &zelp::HelpChannelServer::requestReceived, &window,
                   [&window](const zelp::HelpRequest& r) {
                     if (!window.Apply(r)) QApplication::quit();
                   });
  if (!channel.Listen(QString::fromStdString(zelp::HelpChannelPath(file)))) {
    std::fprintf(stderr, "zelphelp: cannot take requests for %s; this window shows only this one\n",
                 file.c_str());
  }
  window.show();
  return app.exec();
}
