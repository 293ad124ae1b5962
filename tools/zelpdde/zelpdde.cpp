// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// zelpdde: the command line's way into the ZELP programs' DDE services and window messages, for
// people and scripts. "execute" opens a conversation, sends each command and waits for its
// acknowledgement (a dial that opens the Dial dialog answers once that dialog has closed), then
// ends the conversation; with --no-wait it ends the conversation once the commands are taken.
// "dial", "hangup" and "close" are the dialer's three commands by name; "post" queues a window
// message for a program's main window; "dial-selection" has the dialer dial the text selected in
// any program, as its hot key does, for a key bound in the desktop's own shortcut settings.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialer/app/dialselectioncommand.h"
#include "platform/bus/busnames.h"
#include "platform/bus/ddeack.h"
#include "platform/bus/ddeclient.h"
#include "platform/bus/programbus.h"
#include "platform/bus/registeredmessages.h"
#include "platform/bus/windowmessages.h"
#include "platform/bus/atomtable.h"
#include "platform/version/productversion.h"
#include "platform/version/standardoptions.h"
#include "platform/version/versionrecord.h"

// The version record the installer compares before it replaces an installed copy.
ZELP_VERSION_RECORD(.fileVersion = zelp::kProductFileVersion,
                    .productVersion = zelp::kProductFileVersion, .fileType = zelp::VFT_APP,
                    .strings = {{{"FileDescription", "ZELP DDE Client"},
                                 {"ProductName", "ZELP Dialer"},
                                 {"InternalName", "ZELPDDE"},
                                 {"OriginalFilename", "ZELPDDE.EXE"},
                                 {"FileVersion", "3.1.0.0"},
                                 {"ProductVersion", zelp::kProductVersionText}}});

namespace {

// Exit codes, the same for every command.
enum ExitCode {
  kExitOk = 0,        // every command acknowledged positively / the message was queued
  kExitNegative = 1,  // the server acknowledged a command negatively
  kExitUsage = 2,     // the command line is wrong
  kExitNoServer = 3,  // no program answered, or it refused the conversation
  kExitFailed = 4,    // no session bus, a lost conversation, a time-out
};

constexpr const char* kUsage =
    "Usage: zelpdde execute [--no-wait] APPLICATION TOPIC COMMAND...\n"
    "       zelpdde dial NUMBER\n"
    "       zelpdde hangup\n"
    "       zelpdde close\n"
    "       zelpdde dial-selection\n"
    "       zelpdde post APPLICATION MESSAGE [WPARAM [LPARAM]]\n"
    "       zelpdde --help | --version\n"
    "\n"
    "execute  opens a DDE conversation with APPLICATION on TOPIC, sends each COMMAND in turn,\n"
    "         waiting for its acknowledgement, prints the status of each (32768 positive,\n"
    "         0 negative) and ends the conversation.\n"
    "         Example: zelpdde execute ZELPDIAL DIAL '[DIAL(555-1234)]'\n"
    "         --no-wait ends the conversation as soon as the commands are taken, without\n"
    "         waiting for (or printing) their acknowledgements, so that another client can\n"
    "         hang up or close the Dial dialog a dial opened; a command refused at once\n"
    "         still exits 1.\n"
    "dial     has the running dialer dial NUMBER and returns at once (execute --no-wait\n"
    "         ZELPDIAL DIAL '[DIAL(NUMBER)]'). Example: zelpdde dial 555-1234\n"
    "hangup   hangs up the Dial dialog's call (execute ZELPDIAL DIAL '[HANGUP]').\n"
    "close    hangs up and closes the Dial dialog (execute ZELPDIAL DIAL '[CLOSE]').\n"
    "dial-selection\n"
    "         has the dialer dial the text selected in any program, as its hot key does;\n"
    "         the session bus starts the dialer when none runs. Bind it to a key in the\n"
    "         desktop's keyboard shortcut settings where the dialer cannot take the key\n"
    "         itself (Wayland). With nothing selected the Dial dialog opens empty.\n"
    "post     queues MESSAGE for the main window of APPLICATION: a registered message name\n"
    "         (MSGZELPDIAL, KV_KILL_APPS, ZELP_KILL_TASKMAN_APPS) or a number below 49152.\n"
    "         Example: zelpdde post ZELPDIAL 5121   (dial the number on the clipboard)\n"
    "\n"
    "Exit status: 0 all acknowledged positively (or the message was queued), 1 a command was\n"
    "acknowledged negatively, 2 wrong usage, 3 no program answered or it refused the\n"
    "conversation, 4 another failure (no session bus, lost conversation).\n";

// As long as the session bus gives a program it starts for the name (its service file) to come
// up; a name nobody serves and no file names is refused at once.
constexpr int kInitiateTimeoutMs = 25000;

int Usage(const char* problem) {
  std::fprintf(stderr, "zelpdde: %s\n\n%s", problem, kUsage);
  return kExitUsage;
}

int Failure(zelp::DdeClientError error, const std::string& text) {
  std::fprintf(stderr, "zelpdde: %s\n", text.c_str());
  if (error == zelp::DdeClientError::kNegative) return kExitNegative;
  bool noServer = error == zelp::DdeClientError::kNoServer ||
                  error == zelp::DdeClientError::kRefused;
  return noServer ? kExitNoServer : kExitFailed;
}

int Execute(const std::string& application, const std::string& topic,
            const std::vector<std::string>& commands, bool wait, bool printStatus) {
  zelp::DdeClient client;
  if (!client.Initiate(application, topic, kInitiateTimeoutMs))
    return Failure(client.LastError(), client.LastErrorText());
  if (!wait) {
    if (!client.HandOver(commands)) return Failure(client.LastError(), client.LastErrorText());
    return kExitOk;
  }
  int code = kExitOk;
  for (const std::string& command : commands) {
    std::optional<unsigned> status = client.Execute(command);
    if (!status) return Failure(client.LastError(), client.LastErrorText());
    if (printStatus) {
      std::printf("%u\n", *status);
      std::fflush(stdout);
    }
    if ((*status & zelp::kDdeAckPositive) == 0) code = kExitNegative;
  }
  if (!client.Terminate()) return Failure(client.LastError(), client.LastErrorText());
  return code;
}

// A number as people write it: decimal (a leading zero is no octal: "08" is eight), or
// hexadecimal after "0x".
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const bool negative = !hex && !text.empty() && text[0] == '-';
  const std::string digits = text.substr(hex ? 2 : negative ? 1 : 0);
  if (digits.empty() ||
      digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
    return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// What a post sends, read from its arguments before the bus is touched.
struct PostRequest {
  std::string application;
  std::string message;  // a name, or the digits of a number
  long long number = -1, wParam = 0, lParam = 0;
};

// "" when the post's arguments are sound, else the problem for the usage message.
std::string CheckPost(const std::vector<std::string>& arguments, PostRequest& post) {
  post.application = arguments[0];
  post.message = arguments[1];
  if (post.application.empty()) return "post needs the APPLICATION to post to.";
  if (post.message.empty()) return "post needs a MESSAGE: a registered message name or a number.";
  if (arguments.size() > 2 && !ParseNumber(arguments[2], 0, 0xFFFFFFFFLL, post.wParam))
    return "WPARAM must be a number from 0 to 4294967295.";
  if (arguments.size() > 3 && !ParseNumber(arguments[3], INT32_MIN, INT32_MAX, post.lParam))
    return "LPARAM must be a number from -2147483648 to 2147483647.";
  if (post.message.find_first_not_of("0123456789") == std::string::npos) {
    if (!ParseNumber(post.message, 0, 0xBFFF, post.number))
      return "A message number must be below 49152 (registered messages go by name).";
  } else if (post.message.size() > zelp::AtomTable::kMaxNameLength) {
    return "The message name is too long.";
  }
  return "";
}

int Post(const PostRequest& post) {
  unsigned id = post.number >= 0 ? static_cast<unsigned>(post.number)
                                 : zelp::RegisterWindowMessage(post.message.c_str());
  if (id == 0) return Usage("The message name is too long.");
  std::string error;
  if (!zelp::PostToProgram(post.application.c_str(), id, static_cast<uint32_t>(post.wParam),
                           static_cast<int32_t>(post.lParam), &error)) {
    std::fprintf(stderr, "zelpdde: %s\n", error.c_str());
    bool noServer = error.find("is not running") != std::string::npos;
    return noServer ? kExitNoServer : kExitFailed;
  }
  return kExitOk;
}

bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

// What one command line asks for, checked before the bus is touched.
struct Request {
  std::string command;
  std::vector<std::string> arguments;  // after the command (and after --no-wait)
  bool wait = true;
};

// "" when the command line is sound, else the problem for the usage message.
std::string CheckRequest(const Request& request) {
  const std::string& command = request.command;
  const std::size_t count = request.arguments.size();
  if (command == "execute") {
    if (count < 3) return "execute needs APPLICATION, TOPIC and a COMMAND.";
    return request.arguments[0].empty() || request.arguments[1].empty()
               ? "execute needs an APPLICATION and a TOPIC that are not empty."
               : "";
  }
  if (command == "post") {
    if (count < 2 || count > 4) return "post needs APPLICATION and MESSAGE.";
    PostRequest post;
    return CheckPost(request.arguments, post);
  }
  if (command == "dial") return count == 0 ? "dial needs the NUMBER to dial." : "";
  if (command == "hangup" || command == "close" || command == "dial-selection")
    return count != 0 ? command + " takes no arguments." : "";
  return "unknown command \"" + command + "\".";
}

// The dialer's service, application "ZELPDIAL" and topic "DIAL".
int ExecuteOnDialer(const std::string& command, bool wait) {
  return Execute("ZELPDIAL", "DIAL", {command}, wait, false);
}

// The dialer dials the selection as its hot key would; the bus starts it from its service file
// when none runs, and answers once it serves.
int DialSelection() {
  const QString dialer = QString::fromStdString(zelp::bus::DdeServiceName("ZELPDIAL"));
  QDBusConnectionInterface* bus = zelp::ProgramBus().interface();
  if (!bus->isServiceRegistered(dialer).value()) {
    QDBusReply<void> started = bus->startService(dialer);
    if (!started.isValid()) {
      std::fprintf(stderr,
                   "zelpdde: no ZELP Dialer runs and the session bus did not start one: %s\n",
                   started.error().message().toStdString().c_str());
      return kExitNoServer;
    }
  }
  PostRequest post;
  post.application = "ZELPDIAL";
  post.message = zelp::kDialSelectionMessage;
  return Post(post);
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  const zelp::ProgramAbout about{"zelpdde", "ZELP DDE client", zelp::kProductVersionText, kUsage};
  if (std::optional<int> answered = zelp::AnswerStandardOption(argc, argv, about)) return *answered;
  for (const std::string& word : words) {
    if (IsHelp(word)) {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
  }
  if (words.empty()) return Usage("no command given.");
  Request request{words.front(), {words.begin() + 1, words.end()}, true};
  if (request.command == "execute" && !request.arguments.empty() &&
      request.arguments.front() == "--no-wait") {
    request.wait = false;
    request.arguments.erase(request.arguments.begin());
  }
  if (std::string problem = CheckRequest(request); !problem.empty()) return Usage(problem.c_str());

  QCoreApplication app(argc, argv);
  if (!zelp::ProgramBusConnected()) {
    std::fprintf(stderr, "zelpdde: %s\n", zelp::ProgramBusError().c_str());
    return kExitFailed;
  }
  const std::vector<std::string>& args = request.arguments;
  if (request.command == "post") {
    PostRequest post;
    CheckPost(args, post);
    return Post(post);
  }
  if (request.command == "dial") return ExecuteOnDialer("[DIAL(" + Joined(args) + ")]", false);
  if (request.command == "hangup") return ExecuteOnDialer("[HANGUP]", true);
  if (request.command == "close") return ExecuteOnDialer("[CLOSE]", true);
  if (request.command == "dial-selection") return DialSelection();
  return Execute(args[0], args[1], {args.begin() + 2, args.end()}, request.wait, true);
}
