// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/portmap.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dospath.h"

namespace zelp {

namespace {

// Finds what stands behind a COM number by reading the entry comN in the root's dosdevices
// directory. Nothing is cached, so a changed entry counts at the next lookup.
// EnsureDefaultComLinks writes links only into a root without entries, while ResolveComPort only
// reads.
std::string EntryPath(int portNumber) {
  return ZelpRootPath() + "/dosdevices/com" + std::to_string(portNumber);
}

// lstat looks at the link itself, so a link to an unplugged modem still counts as an entry.
bool EntryExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::string ReadLink(const std::string& path) {
  char target[4096];
  ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
  // readlink adds no terminating null, so the length it returns bounds the string.
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : "";
}

bool FirstLineIsSim(const std::string& text) {
  std::string first = text.substr(0, text.find('\n'));
  while (!first.empty() && (first.back() == '\r' || first.back() == ' ')) first.pop_back();
  return first == "sim";
}

}  // namespace

void EnsureDefaultComLinks() {
  // One entry is enough to leave the root alone, so default links that the user deleted do not
  // come back beside it.
  for (int port = 1; port <= 9; ++port)
    if (EntryExists(EntryPath(port))) return;
  for (const ComLinkDefault& link : kDefaultComLinks)
    symlink(std::string(link.target).c_str(), EntryPath(link.port).c_str());
}

ComMapping ResolveComPort(int portNumber) {
  ComMapping mapping;
  if (portNumber < 1 || portNumber > 9) return mapping;
  mapping.entry = EntryPath(portNumber);
  struct stat info {};
  if (lstat(mapping.entry.c_str(), &info) != 0) return mapping;
  if (S_ISLNK(info.st_mode)) {
    mapping.device = ReadLink(mapping.entry);
    if (mapping.device == "sim") {
      mapping.kind = ComMapping::Kind::Simulator;
      mapping.script = "sim\n";
    } else {
      mapping.kind = ComMapping::Kind::Device;
    }
    // A link to a file that says "sim" is a simulator as well.
    if (stat(mapping.entry.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return mapping;
  }
  // Links to regular files arrive here too: the stat above replaced the link's details in info
  // with those of its target.
  if (S_ISREG(info.st_mode)) {
    std::ifstream in(mapping.entry, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (FirstLineIsSim(text.str())) {
      mapping.kind = ComMapping::Kind::Simulator;
      mapping.script = text.str();
    } else {
      mapping.kind = ComMapping::Kind::Device;  // opening it tells the user it is no tty
      mapping.device = mapping.entry;
    }
  }
  return mapping;
}

}  // namespace zelp
