// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The default program for telephone links.
#include "installer/engine/tellinkhandler.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fstream>
#include <sstream>
#include <vector>

#include "installer/engine/showmessage.h"
#include "installer/resources/installerstrings.h"
#include "platform/atomicfile.h"
#include "platform/messageboxcodes.h"
#include "platform/progman/desktopentry.h"
#include "platform/progman/xdgprogramgroup.h"

namespace zelp::installer {
namespace {

// Finds the dialer's desktop entry, looks up what opens tel: links now, and writes the user's
// mimeapps.list if the dialer is to take over. OfferTelLinkHandler joins the steps; the lookup
// only reads, and all writing is done by SetDefaultTelHandler in one atomic replacement. The
// decision rests on the tel type alone, but both types are written. The group's desktop entries
// must exist beforehand, or the offer ends silently.
const char* const kTelTypes[] = {"x-scheme-handler/tel", "x-scheme-handler/callto"};

// An unset and an empty variable both take the fallback. Relative entries are ignored, as the XDG
// base directory rules ask: "/a::b:/c" gives "/a" and "/c".
std::vector<std::string> PathList(const char* variable, const char* fallback) {
  const char* value = getenv(variable);
  std::istringstream in(value && *value ? value : fallback);
  std::vector<std::string> dirs;
  for (std::string dir; std::getline(in, dir, ':');) {
    if (!dir.empty() && dir[0] == '/') dirs.push_back(dir);
  }
  return dirs;
}

// The first id of "key=a.desktop;b.desktop;" in the named group of a key file other than
// `except`, "" for none.
std::string FirstIdOf(const std::string& path, const std::string& group, const std::string& key,
                      const std::string& except = "") {
  std::ifstream in(path);
  std::string line, current;
  while (std::getline(in, line)) {
    // Without this a header from a CR LF file would not equal "[group]" below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      current = line;
      continue;
    }
    // The "=" is part of the match, so a key that merely begins with the wanted one, such as
    // ".../telnet" for ".../tel", does not count.
    if (current != "[" + group + "]" || line.rfind(key + "=", 0) != 0) continue;
    std::istringstream ids(line.substr(key.size() + 1));
    for (std::string id; std::getline(ids, id, ';');) {
      while (!id.empty() && id.back() == ' ') id.pop_back();
      if (!id.empty() && id != except) return id;
    }
  }
  return "";
}

// The ids of a "a.desktop;b.desktop;" value, in order, without blanks around them.
std::vector<std::string> DesktopIdsOf(const std::string& value) {
  std::vector<std::string> ids;
  std::istringstream in(value);
  for (std::string id; std::getline(in, id, ';');) {
    while (!id.empty() && id.back() == ' ') id.pop_back();
    while (!id.empty() && id.front() == ' ') id.erase(0, 1);
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

// The dialer's item of the group: its file name is the desktop file id.
std::string DialerEntryId(const std::string& group) {
  std::string dir = XdgDataHome() + "/applications";
  std::vector<std::string> ids;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (XdgProgramGroups::IsItemId(name, group)) ids.push_back(name);
    }
    closedir(d);
  }
  std::sort(ids.begin(), ids.end());
  for (const std::string& id : ids) {
    std::ifstream in(dir + "/" + id);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (text.find("\nMimeType=x-scheme-handler/tel;") != std::string::npos) return id;
  }
  return "";
}

}  // namespace

std::string DefaultLinkHandler(const std::string& mimeType, const std::string& except) {
  std::vector<std::string> lists{XdgConfigHome() + "/mimeapps.list"};
  for (const std::string& dir : PathList("XDG_CONFIG_DIRS", "/etc/xdg"))
    lists.push_back(dir + "/mimeapps.list");
  std::vector<std::string> dataDirs{XdgDataHome()};
  for (const std::string& dir : PathList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
    dataDirs.push_back(dir);
  for (const std::string& dir : dataDirs) lists.push_back(dir + "/applications/mimeapps.list");
  for (const std::string& list : lists) {
    // `except` is not applied here: if the user's lists already name our entry, that is a real
    // default, and OfferTelLinkHandler then has nothing to do.
    if (std::string id = FirstIdOf(list, "Default Applications", mimeType); !id.empty()) return id;
  }
  for (const std::string& dir : dataDirs) {
    std::string cache = dir + "/applications/mimeinfo.cache";
    // A cache lists whatever declares the type, our newly made entry included, so it is passed
    // over to find another program.
    if (std::string id = FirstIdOf(cache, "MIME Cache", mimeType, except); !id.empty()) return id;
  }
  return "";
}

namespace {

// The lines of a text file, each with its own line end ("\n", "\r\n" or none at the end).
std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

// A line without its line end.
std::string_view Bare(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The tel: type whose key the line sets, else -1.
int TelKeyOf(std::string_view line) {
  for (size_t i = 0; i < std::size(kTelTypes); ++i) {
    const std::string_view type = kTelTypes[i];
    if (line.size() > type.size() && line.substr(0, type.size()) == type &&
        line[type.size()] == '=')
      return static_cast<int>(i);
  }
  return -1;
}

bool InDefaults(std::string_view header) {
  return Bare(header).substr(0, Bare(header).find(']') + 1) == "[Default Applications]";
}

}  // namespace

// Each type's key is set where the file has it, the old value behind the new id; a type without
// a key gets one right after the group's first line. So a removal that takes the id out again
// gives back the file as it was.
bool SetDefaultTelHandler(const std::string& desktopId) {
  std::string path = XdgConfigHome() + "/mimeapps.list";
  std::vector<std::string> lines = LinesOf(path);
  bool has[std::size(kTelTypes)] = {};
  bool inDefaults = false, seenDefaults = false;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '[') inDefaults = !seenDefaults && InDefaults(line);
    seenDefaults = seenDefaults || inDefaults;
    if (int type = inDefaults ? TelKeyOf(line) : -1; type >= 0) has[type] = true;
  }
  std::string out;
  bool done[std::size(kTelTypes)] = {};
  auto addMissing = [&](const std::string& ending) {
    for (size_t i = 0; i < std::size(kTelTypes); ++i) {
      if (has[i]) continue;
      out += std::string(kTelTypes[i]) + "=" + desktopId + ending;
      done[i] = true;
    }
  };
  inDefaults = seenDefaults = false;
  for (const std::string& line : lines) {
    const std::string ending = line.substr(Bare(line).size());
    if (!line.empty() && line[0] == '[') {
      inDefaults = !seenDefaults && InDefaults(line);
      out += line;
      if (inDefaults) addMissing(ending.empty() ? "\n" : ending);
      seenDefaults = seenDefaults || inDefaults;
      if (ending.empty()) out += "\n";
      continue;
    }
    const int type = inDefaults ? TelKeyOf(line) : -1;
    if (type < 0 || done[type]) {
      out += line;
      continue;
    }
    done[type] = true;
    const std::string_view typeName = kTelTypes[type];
    const std::string old(Bare(line).substr(typeName.size() + 1));
    out += std::string(typeName) + "=" + desktopId;
    if (!DesktopIdsOf(old).empty()) out += ";" + old;
    out += ending;
  }
  if (!seenDefaults) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += "[Default Applications]\n";
    addMissing("\n");
  }
  return MakeHostDirectories(XdgConfigHome()) && ReplaceFileAtomically(path, out);
}

bool ForgetTelHandlers(const std::string& group) {
  std::string path = XdgConfigHome() + "/mimeapps.list";
  std::string out;
  bool inDefaults = false, changed = false;
  for (const std::string& line : LinesOf(path)) {
    if (!line.empty() && line[0] == '[') inDefaults = InDefaults(line);
    const int type = inDefaults ? TelKeyOf(line) : -1;
    if (type < 0) {
      out += line;
      continue;
    }
    const std::string_view typeName = kTelTypes[type];
    const std::string value(Bare(line).substr(typeName.size() + 1));
    std::string kept;
    bool dropped = false;
    for (const std::string& id : DesktopIdsOf(value)) {
      if (XdgProgramGroups::IsItemId(id, group)) dropped = true;
      else kept += id + ";";
    }
    if (!dropped) {
      out += line;
      continue;
    }
    changed = true;
    if (kept.empty()) continue;                  // the key held only the group's entries
    if (!value.ends_with(';')) kept.pop_back();  // written as it was: ";" last only if it had one
    out += std::string(typeName) + "=" + kept + line.substr(Bare(line).size());
  }
  return !changed || ReplaceFileAtomically(path, out);
}

void OfferTelLinkHandler(InstallerContext& ctx, Owner owner) {
  std::string ours = DialerEntryId(ctx.script.String("PMGroup", "GroupName", "", 50));
  if (ours.empty()) return;
  std::string current = DefaultLinkHandler(kTelTypes[0], ours);
  if (current == ours) return;
  if (!current.empty() && ShowMessage(ctx, owner, IDS_TAKE_TEL_LINKS, IDS_TITLE,
                                      MB_ICONQUESTION | MB_YESNO, {current}) != IDYES)
    return;
  SetDefaultTelHandler(ours);
}

}  // namespace zelp::installer
