// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing and creating the destination.
#include "installer/engine/destination.h"

#include "installer/engine/directorypath.h"
#include "installer/engine/installrecord.h"
#include "platform/dospath.h"

namespace zelp::installer {
namespace {

// Works out the directory offered to the user, brings a typed one into its stored form and creates
// the chosen tree. Offered and typed paths share one trimming helper, which leaves three
// characters or fewer alone: "C:\ZELP\" loses its backslash, "C:\" keeps it. CreateDestination
// reads the destination from the context's state, so that must be set first.
std::string WithoutFinalBackslash(std::string dir) {
  if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  return dir;
}

}  // namespace

OfferedDestination OfferDestination(InstallerContext& ctx) {
  // Kinds form the outer loop, so product 3's "Installed" directory is offered before product 1's
  // "Help" one.
  for (const char* kind : {kRecordInstalled, kRecordHelp}) {
    for (int product = 1; product <= 3; ++product) {
      std::string dir = ReadRecordedDirectory(ctx, product, kind);
      if (!dir.empty()) return {WithoutFinalBackslash(dir), true};
    }
  }
  std::string dir;
  if (ctx.script.Int("network", "user") != 0) dir = GetSystemDirectory();
  else dir = ctx.script.String("install", "path");
  if (dir.empty()) dir = GetWindowsDirectory();
  return {WithoutFinalBackslash(dir), false};
}

std::string NormalizeDestination(std::string_view typed) {
  std::string dir = WithoutFinalBackslash(ToUpperAscii(typed));
  std::string out;
  for (char c : dir)
    if (c != ' ') out += c;
  return out;
}

int CreateDestination(InstallerContext& ctx, Owner owner) {
  const std::string& dest = ctx.state.destinationDirectory;
  if (!CreateDirectoryPath(ctx, owner, dest)) return 0;
  for (const std::string& sub : ctx.script.ReadNumberedList("SubDirectories")) {
    // A root such as "C:\" gets no second backslash.
    std::string path = dest + (!dest.empty() && dest.back() == '\\' ? "" : "\\") + sub;
    if (!CreateDirectoryPath(ctx, owner, path)) return 0;
  }
  return 1;
}

}  // namespace zelp::installer
