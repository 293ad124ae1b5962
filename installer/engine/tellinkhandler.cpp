// The default program for telephone links.
#include "installer/engine/tellinkhandler.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "installer/engine/showmessage.h"
#include "installer/resources/installerstrings.h"
#include "platform/atomicfile.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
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

// The dialer's item of the group: its file name is the desktop file id.
std::string DialerEntryId(const std::string& group) {
  std::string dir = XdgDataHome() + "/applications";
  std::string prefix = "zelp-" + XdgProgramGroups::Slug(group) + "-";
  std::vector<std::string> ids;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.rfind(prefix, 0) == 0 && name.ends_with(".desktop")) ids.push_back(name);
    }
    closedir(d);
  }
  // readdir gives no fixed order; sorting makes the choice the same on each run when several
  // entries match.
  std::sort(ids.begin(), ids.end());
  for (const std::string& id : ids) {
    std::ifstream in(dir + "/" + id);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The leading newline ties the match to the start of a line, and the tel type must be the
    // first one listed there.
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

bool SetDefaultTelHandler(const std::string& desktopId) {
  std::string path = XdgConfigHome() + "/mimeapps.list";
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto isTelKey = [](const std::string& line) {
    for (const char* type : kTelTypes) {
      if (line.rfind(std::string(type) + "=", 0) == 0) return true;
    }
    return false;
  };
  std::string out, current;
  bool written = false;
  auto writeKeys = [&] {
    for (const char* type : kTelTypes) out += std::string(type) + "=" + desktopId + "\n";
    written = true;
  };
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '[') {
      current = line;
      out += line + "\n";
      // The new keys go directly under the first such header. With
      // "x-scheme-handler/tel=a.desktop" and "text/html=b.desktop" below it, the result is the
      // header, our two keys and the text/html line.
      if (current == "[Default Applications]" && !written) writeKeys();
      continue;
    }
    if (current == "[Default Applications]" && isTelKey(line)) continue;  // replaced above
    out += line + "\n";
  }
  // No such section was met, as with a new or empty file, so one is added at the end.
  if (!written) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += "[Default Applications]\n";
    writeKeys();
  }
  // The configuration directory may not exist yet; if it cannot be made, no write is tried.
  return MakeHostDirectories(XdgConfigHome()) && ReplaceFileAtomically(path, out);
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
