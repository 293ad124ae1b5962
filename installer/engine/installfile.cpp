// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Installing one script entry.
#include "installer/engine/installfile.h"

#include "installer/engine/confinedpath.h"
#include "installer/engine/dosfile.h"
#include "installer/engine/settingwrite.h"
#include "installer/engine/showmessage.h"
#include "installer/resources/installerstrings.h"
#include "platform/dospath.h"
#include "platform/messageboxcodes.h"
#include "platform/profile.h"
#include "platform/version/verinstall.h"

#include <vector>

namespace zelp::installer {
namespace {

// Installs one script entry: it settles where the file belongs, checks that source and target stay
// inside their directories, then calls the version library in a loop until a result ends it. Each
// result is a set of bits, tested in a fixed order: old file kept, write-protected, in use, then
// the failures that prompt. Results that skip the file return 1 so that the caller can go on, and
// 0 is left for a cancelled prompt. Only a pass with none of these bits reaches NoteInstalled.
constexpr uint16_t kBufferSize = kValueSize;

// Any of these bits ends the install as done, with no prompt.
constexpr uint32_t kKeepsOldFile = VIF_MISMATCH | VIF_SRCOLD | VIF_DIFFLANG | VIF_DIFFCODEPG |
                                   VIF_DIFFTYPE | VIF_CANNOTREADDST;
constexpr uint32_t kReadFailure = VIF_ACCESSVIOLATION | VIF_SHARINGVIOLATION | VIF_CANNOTDELETE |
                                  VIF_CANNOTREADSRC;
constexpr uint32_t kTempFailure = VIF_TEMPFILE | VIF_CANNOTCREATE | VIF_CANNOTRENAME;

struct RetryPrompt {
  uint32_t bits;
  unsigned text;
};
// First match wins, after the kept-file, write-protect and in-use cases.
constexpr RetryPrompt kRetryPrompts[] = {
    {kReadFailure, IDS_ERROR_READING},
    {VIF_OUTOFSPACE, IDS_NO_SPACE_FOR_FILE},
    {VIF_OUTOFMEMORY, IDS_LOW_MEMORY},
    {kTempFailure, IDS_NO_TEMPFILE},
};

struct Located {
  std::string current;
  std::string recommended;
};

// A plain entry goes straight to the target, with no current copy reported. Only a shared or "!"
// entry asks VerFindFile, which gives both the place the file is now and the place it should go.
Located Locate(const std::string& entry, const std::string& target, bool shared, bool ifAbsent) {
  if (!ifAbsent && !shared) return {"", target};
  char cur[kBufferSize] = "", dest[kBufferSize] = "";
  uint16_t curLen = kBufferSize, destLen = kBufferSize;
  VerFindFile(shared ? VFFF_ISSHAREDFILE : 0, entry.c_str(), nullptr, target.c_str(), cur, &curLen,
              dest, &destLen);
  return {cur, dest};
}

// Retry (true) or Cancel (false) for a failure that may pass.
bool AskRetry(InstallerContext& ctx, Owner owner, unsigned text, const std::string& sourceDirectory,
              const std::string& entry) {
  MessageText message(text);
  // The reading error alone names the file, so its string is resolved here and the source path and
  // "!" added.
  if (text == IDS_ERROR_READING)
    message = MessageText(message.Resolve() + sourceDirectory + entry + "!");
  return ShowMessage(ctx, owner, message, IDS_TITLE, MB_ICONEXCLAMATION | MB_RETRYCANCEL) ==
         IDRETRY;
}

bool AskRetryInUse(InstallerContext& ctx, const std::string& path) {
  return ShowMessage(ctx, nullptr, IDS_FILE_IN_USE, IDS_WARNING,
                     MB_ICONEXCLAMATION | MB_RETRYCANCEL, {path}) == IDRETRY;
}

void NoteInstalled(InstallerContext& ctx, const std::string& recommended,
                   const std::string& entry) {
  if (ToLowerAscii(JoinDosPath(recommended, entry)).find("zelp2.dll") == std::string::npos) return;
  ctx.state.sharedDirectory = recommended;
  WriteInstallerSetting(ctx, "ZELP Shared Install", "Installed", recommended.c_str(), "ZELP.INI");
}

}  // namespace

int InstallFile(InstallerContext& ctx, Owner owner, const std::string& sourceDirectory,
                std::string& entry, const std::string& targetDirectory, bool shared) {
  const bool ifAbsent = !entry.empty() && entry[0] == '!';
  // Removed before the checks and the copy, which need the bare file name.
  if (ifAbsent) entry.erase(0, 1);
  if (NamesDriveOrRoot(entry)) {
    LogPathLeft("install", entry);
    return 1;
  }
  Located where = Locate(entry, targetDirectory, shared, ifAbsent);
  // The file is read from the distribution and written into the target (or, for a shared file,
  // the Windows or system directory): an entry such as "..\name" would leave them.
  std::vector<std::string> allowed{targetDirectory};
  if (shared) allowed = {targetDirectory, GetWindowsDirectory(), GetSystemDirectory()};
  if (!PathStaysInside(JoinDosPath(where.recommended, entry), allowed) ||
      !PathStaysInside(JoinDosPath(sourceDirectory, entry), {sourceDirectory})) {
    LogPathLeft("install", JoinDosPath(where.recommended, entry));
    return 1;
  }
  // An equal pair means the file already stands where it would go, so a "!" entry leaves it.
  if (ifAbsent && EqualsNoCaseAscii(where.recommended, where.current)) return 1;
  if (ctx.script.Int("network", "enduser") != 0) return 1;

  uint16_t flags = 0;
  bool writeProtectRetried = false;
  // Kept outside the loop, as are the flags, so that what one pass leaves is handed to the next
  // VerInstallFile call.
  char tempFile[kBufferSize] = "";
  for (;;) {
    flags |= VIFF_DONTDELETEOLD;
    // A current copy in the source directory is the distribution file itself, so it is not passed
    // on as an installed one.
    if (EqualsNoCaseAscii(where.current, sourceDirectory)) where.current.clear();
    // The source directory ends in a backslash; the version library takes directories without.
    uint16_t tempLen = kBufferSize;
    uint32_t result = VerInstallFile(flags, entry.c_str(), entry.c_str(), sourceDirectory.c_str(),
                                     where.recommended.c_str(), where.current.c_str(), tempFile,
                                     &tempLen);
    if (result & kKeepsOldFile) return 1;
    if (result & VIF_WRITEPROT) {
      // Attributes are cleared and the install forced once; a second write-protect result skips
      // the file instead of looping for ever.
      if (writeProtectRetried) return 1;
      flags |= VIFF_FORCEINSTALL;
      ClearFileAttributes(JoinDosPath(where.recommended, entry));
      writeProtectRetried = true;
      continue;
    }
    if (result & VIF_FILEINUSE) {
      std::string path = ToLowerAscii(JoinDosPath(where.recommended, entry));
      bool maker = path.find("zelp2.dll") != std::string::npos ||
                   path.find("zelpcore.dll") != std::string::npos;
      // Other files in use are skipped without asking.
      if (!maker) return 1;
      if (!AskRetryInUse(ctx, path)) return 0;
      continue;
    }
    const RetryPrompt* prompt = nullptr;
    // A result with both VIF_CANNOTREADSRC and VIF_OUTOFSPACE gets the reading prompt, as its row
    // comes first.
    for (const RetryPrompt& p : kRetryPrompts) {
      if (result & p.bits) {
        prompt = &p;
        break;
      }
    }
    if (prompt) {
      if (!AskRetry(ctx, owner, prompt->text, sourceDirectory, entry)) return 0;
      continue;
    }
    NoteInstalled(ctx, where.recommended, entry);
    return 1;
  }
}

}  // namespace zelp::installer
