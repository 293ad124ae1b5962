// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What stands in for Program Manager on a Linux desktop: the group commands carried out on the
// freedesktop menu. A group is a submenu of the applications menu (a .directory entry and a
// merged .menu file); each AddItem is one .desktop entry of that submenu. All files carry the
// group's slug ("zelp-<slug>"), so DeleteGroup removes exactly what CreateGroup and AddItem made.
// An item carries its program's icon and, for a ZELP root other than the default, that root;
// the dialer's item declares the tel: and callto: links it opens.
#pragma once

#include <string>
#include <string_view>

#include "platform/progman/progmancommand.h"

namespace zelp {

class XdgProgramGroups {
 public:
  // Carries out the "[DeleteGroup(g)]", "[CreateGroup(g)]", "[AddItem(command line[, name,...])]"
  // and "[ShowGroup(g,...)]" commands of one execute, in order; false when the text does not
  // parse (then nothing is done) or a command is unknown or could not be carried out (AddItem
  // with no group, ShowGroup of a group that does not exist). CreateGroup of an existing group
  // makes it the current one and keeps its items, as Program Manager does.
  bool Execute(std::string_view commands);
  bool Execute(const ProgmanCommand& command);

  // Where the files of a group go (for tests and removal).
  static std::string Slug(std::string_view group);
  static std::string DirectoryEntryPath(std::string_view group);
  static std::string MenuPath(std::string_view group);
  static std::string ItemPath(std::string_view group, int item);
  // An item's icon file, without the extension of its image format.
  static std::string IconBase(std::string_view group, int item);
  // Whether a desktop file id ("zelp-<slug>-<n>.desktop") names an item of the group.
  static bool IsItemId(const std::string& desktopId, std::string_view group);

 private:
  bool DeleteGroup(const std::string& group);
  bool CreateGroup(const std::string& group);
  bool AddItem(const std::string& commandLine, const std::string& name);
  static int LastItemNumber(const std::string& group);
  std::string group_;
  int items_ = 0;
};

}  // namespace zelp
