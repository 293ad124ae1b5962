// What stands in for Program Manager on a Linux desktop: the group commands carried out on the
// freedesktop menu. A group is a submenu of the applications menu (a .directory entry and a
// merged .menu file); each AddItem is one .desktop entry of that submenu. All files carry the
// group's slug ("zelp-<slug>"), so DeleteGroup removes exactly what CreateGroup and AddItem made.
#pragma once

#include <string>
#include <string_view>

namespace zelp::installer {

class XdgProgramGroups {
 public:
  // Carries out one "[DeleteGroup(g)]", "[CreateGroup(g)]" or "[AddItem(command line[, name])]";
  // false for a command it does not know or could not carry out (AddItem with no group).
  bool Execute(std::string_view command);

  // Where the files of a group go (for tests and removal).
  static std::string Slug(std::string_view group);
  static std::string DirectoryEntryPath(std::string_view group);
  static std::string MenuPath(std::string_view group);
  static std::string ItemPath(std::string_view group, int item);

 private:
  bool DeleteGroup(const std::string& group);
  bool CreateGroup(const std::string& group);
  bool AddItem(const std::string& commandLine, const std::string& name);
  std::string group_;
  int items_ = 0;
};

}  // namespace zelp::installer
