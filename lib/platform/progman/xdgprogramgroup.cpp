// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Program groups as freedesktop menu files.
#include "platform/progman/xdgprogramgroup.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/progman/desktopentry.h"
#include "platform/asciicase.h"
#include "platform/atomicfile.h"
#include "platform/detachedprocess.h"
#include "platform/dospath.h"
#include "platform/version/iconresource.h"

namespace zelp {
namespace {

// The item number of a file name "zelp-<slug>-<n>.desktop" of the group (or, with another
// suffix, of an item's icon), else 0: the digits must follow the slug directly, so group "A"
// never claims the items of group "A B".
int ItemNumberOf(const std::string& fileName, const std::string& slug,
                 const std::string& suffix = ".desktop") {
  std::string prefix = "zelp-" + slug + "-";
  if (fileName.size() <= prefix.size() + suffix.size() || fileName.rfind(prefix, 0) != 0 ||
      fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  std::string digits =
      fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
  if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::atoi(digits.c_str());
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// A value of a desktop entry: no line breaks, backslashes escaped.
std::string EntryValue(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\r') out += ' ';
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

std::string Category(std::string_view group) {
  std::string slug = XdgProgramGroups::Slug(group), out = "X-Zelp-Group-";
  for (char c : slug) out += c == '-' ? '_' : c;
  return out;
}

bool IsExecutable(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

// A DOS word of the command line as the host sees it; a word that is no DOS path stays.
std::string HostWord(const std::string& word) {
  if (word.find_first_of(":\\") == std::string::npos) return word;
  std::string host = DosToHostPath(word);
  return host.empty() ? word : host;
}

// A help file opens in the help viewer installed beside it (no desktop knows ".HLP"); "" when
// the file is no help file or no viewer is there.
std::string HelpViewerFor(const std::string& host) {
  if (host.size() < 4 || !EqualsNoCaseAscii(std::string_view(host).substr(host.size() - 4), ".hlp"))
    return "";
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return "";
  std::string viewer = host.substr(0, slash + 1) + "zelphelp";
  return IsExecutable(viewer) ? viewer : "";
}

// What an item runs: its Exec= line, and the host path of the program of our family it starts
// ("" when the desktop's handler opens a document).
struct ItemCommand {
  std::string exec;
  std::string program;
};

// NOTEPAD.EXE and documents open in the desktop's handler; programs run themselves.
ItemCommand CommandOf(const std::string& commandLine) {
  std::istringstream in(commandLine);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return {};
  ItemCommand command;
  std::string& exec = command.exec;
  size_t first = 0;
  if (EqualsNoCaseAscii(words[0], "NOTEPAD.EXE") || EqualsNoCaseAscii(words[0], "NOTEPAD")) {
    exec = "xdg-open";
    first = 1;
  } else if (std::string viewer = HelpViewerFor(HostWord(words[0])); !viewer.empty()) {
    exec = QuoteExecArgument(viewer);
    command.program = viewer;
  } else if (!IsExecutable(HostWord(words[0]))) {
    exec = "xdg-open";
  } else {
    command.program = HostWord(words[0]);
  }
  for (size_t i = first; i < words.size(); ++i) {
    if (!exec.empty()) exec += ' ';
    exec += QuoteExecArgument(HostWord(words[i]));
  }
  return command;
}

std::string RealPathOr(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out = real;
  free(real);
  return out;
}

// A program started from the menu reads the settings of this install's root: another root than
// the one it would find by itself goes with it.
std::string WithZelpRoot(const std::string& exec) {
  std::string root = ZelpRootPath();
  if (RealPathOr(root) == RealPathOr(DefaultZelpRootPath())) return exec;
  return "env " + QuoteExecArgument("ZELP_ROOT=" + root) + " " + exec;
}

std::string BaseNameLower(const std::string& host) {
  return ToLowerAscii(host.substr(host.rfind('/') + 1));
}

// The dialer is the desktop's handler of telephone links: it takes the link as its argument.
bool IsDialer(const std::string& program) {
  std::string name = BaseNameLower(program);
  return name == "zelpdial" || name == "zelpdial.exe";
}

// The icon an item shows: the first icon group its program carries, written beside the menu's
// entries; else a theme icon for what it opens.
std::string ItemIcon(const ItemCommand& command, const std::string& iconBase) {
  if (!command.program.empty()) {
    std::vector<IconResource> icons = ReadIconResources(command.program);
    if (!icons.empty() && !icons[0].image.empty() &&
        icons[0].format.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) {
      std::string path = iconBase + "." + icons[0].format;
      std::string bytes(icons[0].image.begin(), icons[0].image.end());
      if (MakeHostDirectories(path.substr(0, path.rfind('/'))) &&
          ReplaceFileAtomically(path, bytes))
        return path;
    }
    return BaseNameLower(command.program) == "zelphelp" ? "help-browser"
                                                        : "application-x-executable";
  }
  return "text-x-generic";
}

// The desktop's cache of which entry opens which type, refreshed where the tool is installed.
void RefreshDesktopDatabase(const std::string& applications) {
  const char* path = getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string tool = (dir.empty() ? "." : dir) + "/update-desktop-database";
    if (IsExecutable(tool)) {
      StartDetachedProcess(tool, {"-q", applications});
      return;
    }
  }
}

std::string DefaultName(const std::string& commandLine) {
  std::string last = commandLine.substr(commandLine.find_last_of(" \\:/") + 1);
  return last.substr(0, last.rfind('.'));
}

}  // namespace

bool XdgProgramGroups::IsItemId(const std::string& desktopId, std::string_view group) {
  return ItemNumberOf(desktopId, Slug(group)) > 0;
}

std::string XdgProgramGroups::Slug(std::string_view group) {
  std::string slug;
  for (char c : ToLowerAscii(group)) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (keep) slug += c;
    else if (!slug.empty() && slug.back() != '-') slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug.empty() ? "group" : slug;
}

std::string XdgProgramGroups::DirectoryEntryPath(std::string_view group) {
  return XdgDataHome() + "/desktop-directories/zelp-" + Slug(group) + ".directory";
}
std::string XdgProgramGroups::MenuPath(std::string_view group) {
  return XdgConfigHome() + "/menus/applications-merged/zelp-" + Slug(group) + ".menu";
}
std::string XdgProgramGroups::ItemPath(std::string_view group, int item) {
  return XdgDataHome() + "/applications/zelp-" + Slug(group) + "-" + std::to_string(item) +
         ".desktop";
}
std::string XdgProgramGroups::IconBase(std::string_view group, int item) {
  return XdgDataHome() + "/icons/zelp-" + Slug(group) + "-" + std::to_string(item);
}

bool XdgProgramGroups::Execute(std::string_view commands) {
  std::optional<std::vector<ProgmanCommand>> parsed = ParseProgmanCommands(commands);
  if (!parsed) return false;
  bool ok = true;
  for (const ProgmanCommand& command : *parsed) ok = Execute(command) && ok;
  return ok;
}

bool XdgProgramGroups::Execute(const ProgmanCommand& command) {
  const std::vector<std::string>& args = command.args;
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  if (EqualsNoCaseAscii(command.verb, "DeleteGroup")) return DeleteGroup(arg(0));
  if (EqualsNoCaseAscii(command.verb, "CreateGroup")) return CreateGroup(arg(0));
  if (EqualsNoCaseAscii(command.verb, "AddItem")) return AddItem(arg(0), arg(1));
  if (EqualsNoCaseAscii(command.verb, "ShowGroup")) {
    struct stat st;
    return !arg(0).empty() && stat(MenuPath(arg(0)).c_str(), &st) == 0;  // the menu shows itself
  }
  return false;
}

// The highest item number the group's entries carry, 0 for none.
int XdgProgramGroups::LastItemNumber(const std::string& group) {
  int last = 0;
  std::string slug = Slug(group);
  if (DIR* d = opendir((XdgDataHome() + "/applications").c_str())) {
    while (dirent* e = readdir(d)) {
      last = std::max(last, ItemNumberOf(e->d_name, slug));
    }
    closedir(d);
  }
  return last;
}

bool XdgProgramGroups::DeleteGroup(const std::string& group) {
  bool existed = unlink(MenuPath(group).c_str()) == 0;
  unlink(DirectoryEntryPath(group).c_str());
  std::string dir = XdgDataHome() + "/applications";
  std::string slug = Slug(group);
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (ItemNumberOf(name, slug) > 0) unlink((dir + "/" + name).c_str());
    }
    closedir(d);
  }
  std::string icons = XdgDataHome() + "/icons";
  if (DIR* d = opendir(icons.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      size_t dot = name.rfind('.');
      if (dot != std::string::npos && ItemNumberOf(name, slug, name.substr(dot)) > 0)
        unlink((icons + "/" + name).c_str());
    }
    closedir(d);
  }
  if (EqualsNoCaseAscii(group, group_)) group_.clear();
  // The desktop database may still name the dialer's entry as a link handler.
  struct stat cache;
  if (existed && stat((dir + "/mimeinfo.cache").c_str(), &cache) == 0) RefreshDesktopDatabase(dir);
  return existed;
}

bool XdgProgramGroups::CreateGroup(const std::string& group) {
  if (group.empty()) return false;
  std::string dirEntry = DirectoryEntryPath(group), menu = MenuPath(group);
  if (!MakeHostDirectories(dirEntry.substr(0, dirEntry.rfind('/'))) ||
      !MakeHostDirectories(menu.substr(0, menu.rfind('/'))) ||
      !MakeHostDirectories(XdgDataHome() + "/applications"))
    return false;
  std::string directory = "[Desktop Entry]\nType=Directory\nName=" + EntryValue(group) + "\n";
  std::string xml = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                    " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                    "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" +
                    XmlEscaped(group) +
                    "</Name>\n"
                    "    <Directory>zelp-" +
                    Slug(group) +
                    ".directory</Directory>\n"
                    "    <Include>\n      <Category>" +
                    Category(group) +
                    "</Category>\n    </Include>\n"
                    "  </Menu>\n</Menu>\n";
  if (!ReplaceFileAtomically(dirEntry, directory) || !ReplaceFileAtomically(menu, xml))
    return false;
  group_ = group;
  items_ = LastItemNumber(group);
  return true;
}

bool XdgProgramGroups::AddItem(const std::string& commandLine, const std::string& name) {
  ItemCommand command = CommandOf(commandLine);
  if (group_.empty() || command.exec.empty()) return false;
  const int item = items_ + 1;
  const bool dialer = IsDialer(command.program);
  std::string exec = command.program.empty() ? command.exec : WithZelpRoot(command.exec);
  if (dialer) exec += " %u";
  std::string entry = "[Desktop Entry]\nType=Application\nName=" +
                      EntryValue(name.empty() ? DefaultName(commandLine) : name) +
                      "\nExec=" + exec +
                      "\nIcon=" + EntryValue(ItemIcon(command, IconBase(group_, item))) +
                      "\nCategories=" + Category(group_) + ";\n";
  if (dialer) entry += "MimeType=x-scheme-handler/tel;x-scheme-handler/callto;\n";
  if (!ReplaceFileAtomically(ItemPath(group_, item), entry)) return false;
  items_ = item;
  if (dialer) RefreshDesktopDatabase(XdgDataHome() + "/applications");
  return true;
}

}  // namespace zelp
