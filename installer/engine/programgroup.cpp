// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Program Manager group.
#include "installer/engine/programgroup.h"

#include "installer/engine/installrecord.h"

namespace zelp::installer {
namespace {

std::string Item(const std::string& dest, const std::string& file) { return dest + "\\" + file; }

}  // namespace

// Builds the list without sending anything. The install records are read at the time of the call,
// so RunRemoval has to clear product 1's records before it asks for the rebuild.
std::vector<std::string> ProgramGroupCommands(InstallerContext& ctx, GroupMode mode) {
  const InstallScript& s = ctx.script;
  // RunRemoval reads the name with the same limit of 50 for ForgetTelHandlers; keep the two alike
  // so that both use the same group name.
  std::string group = s.String("PMGroup", "GroupName", "", 50);
  std::vector<std::string> commands{"[DeleteGroup(" + group + ")]"};
  bool anyProgram = false, product1 = false;
  for (int product = 1; product <= 3; ++product) {
    // A recorded program directory is what marks a product as installed; the files themselves are
    // not looked at.
    bool installed = !ReadInstallRecord(ctx, product).programDirectory.empty();
    anyProgram = anyProgram || installed;
    if (product == 1) product1 = installed;
  }
  // On removal with no product left, the list is the DeleteGroup command alone, so the group goes
  // and is not made again.
  if (mode != GroupMode::Install && !anyProgram) return commands;
  const std::string& dest = ctx.state.destinationDirectory;
  std::string name = s.String("1N", "1", "", kProductNameSize);
  commands.push_back("[CreateGroup(" + group + ")]");
  // Here and below, a script key that is missing or empty simply yields no item.
  if (auto readme = s.String("readme", "1", "", kItemNameSize); !readme.empty())
    commands.push_back("[AddItem(NOTEPAD.EXE " + Item(dest, readme) + ", Readme)]");
  // An install lists the program whatever the records say. On removal it needs product 1's own
  // record: with only product 2 left, the group returns without this item.
  if (mode == GroupMode::Install || product1)
    commands.push_back("[AddItem(" + Item(dest, s.String("1I", "1", "", kItemNameSize)) + ", " +
                       name + ")]");
  if (auto help = s.String("Help", "1", "", kItemNameSize); !help.empty())
    commands.push_back("[AddItem(" + Item(dest, help) + ", " + name + " Help)]");
  if (auto extra = s.String("extra", "1", "", kItemNameSize); !extra.empty())
    commands.push_back("[AddItem(" + Item(dest, extra) + ")]");
  if (auto text = s.String("extra", "2", "", kItemNameSize); !text.empty())
    commands.push_back("[AddItem(NOTEPAD.EXE " + Item(dest, text) + ")]");
  if (auto news = s.String("News", "1", "", kItemNameSize); !news.empty())
    commands.push_back("[AddItem(" + Item(dest, news) + ", ZELP News)]");
  return commands;
}

void RebuildProgramGroup(InstallerContext& ctx, Owner client, GroupMode mode) {
  // When the conversation cannot be started, nothing is sent and EndProgramManager is not called;
  // once started, it is ended after the last command.
  if (!ctx.host.BeginProgramManager(client)) return;
  for (const std::string& command : ProgramGroupCommands(ctx, mode))
    ctx.host.ExecuteProgramManager(command);
  ctx.host.EndProgramManager(client);
}

}  // namespace zelp::installer
