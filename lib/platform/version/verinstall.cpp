// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The version library's find and install over the drive tree (see verinstall.h).
#include "platform/version/verinstall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/asciicase.h"
#include "platform/atomicfile.h"
#include "platform/dospath.h"
#include "platform/openfile.h"
#include "platform/version/versionrecord.h"

namespace zelp {
namespace {

// Copies text into a caller's buffer of *len characters; false (and the needed size) when short.
bool CopyOut(const std::string& text, char* buffer, uint16_t* len) {
  if (!buffer || !len || *len == 0) return false;
  bool fits = text.size() < *len;
  size_t n = fits ? text.size() : *len - 1u;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  *len = static_cast<uint16_t>(text.size() + 1 > 0xFFFF ? 0xFFFF : text.size() + 1);
  return fits;
}

// Why an existing file stays: the source is older, or not the same kind of file. Files without
// a record (data, help) carry no version and are simply replaced.
uint32_t JudgeAgainst(const std::optional<VersionRecord>& src, const std::string& existingHost) {
  if (!src) return 0;
  VersionReadStatus status;
  auto dst = ReadVersionRecord(existingHost, &status);
  if (status == VersionReadStatus::CannotOpen) return VIF_CANNOTREADDST;
  if (!dst) return 0;
  uint32_t result = 0;
  if (CompareFileVersions(src->fixed.fileVersion, dst->fixed.fileVersion) < 0) result |= VIF_SRCOLD;
  if (src->Language() != dst->Language()) result |= VIF_DIFFLANG;
  if (src->CodePage() != dst->CodePage()) result |= VIF_DIFFCODEPG;
  if (src->fixed.fileType != dst->fixed.fileType) result |= VIF_DIFFTYPE;
  return result ? (result | VIF_MISMATCH) : 0;
}

uint32_t WriteErrorBits(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return VIF_OUTOFSPACE;
  if (error == ENOMEM) return VIF_OUTOFMEMORY;
  return VIF_CANNOTCREATE;
}

// Copies the open source over the target through a scratch file "~zelpins.*" beside it (the
// source's mode, made writable for the user). Returns 0, or the failure bits with the target as
// it was and no scratch file left behind.
uint32_t CopyOver(int src, const struct stat& srcStat, const std::string& targetHost) {
  AtomicFileWriter out(targetHost, {.scratchPrefix = "~zelpins.",
                                    .mode = mode_t((srcStat.st_mode & 0777) | S_IRUSR | S_IWUSR)});
  if (!out.IsOpen()) return WriteErrorBits(out.Error());
  char buffer[32768];
  off_t copied = 0;
  for (;;) {
    ssize_t n = read(src, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return VIF_CANNOTREADSRC;
    if (n == 0) break;
    if (!out.Write(std::string_view(buffer, size_t(n)))) return WriteErrorBits(out.Error());
    copied += n;
  }
  // A source cut short while it was read (another program truncated it) is not a whole file.
  if (copied != srcStat.st_size) return VIF_CANNOTREADSRC;
  if (out.Commit()) return 0;
  return out.RenameFailed() ? VIF_CANNOTRENAME : WriteErrorBits(out.Error());
}

// A temporary file named by an earlier call that was never put in place.
void RemoveStaleTemporary(char* tmpFile, const std::string& targetDirHost) {
  if (!tmpFile || !*tmpFile) return;
  std::string name(tmpFile);
  if (name.find_first_of("/\\") == std::string::npos && name.rfind("~zelpins.", 0) == 0)
    unlink((targetDirHost + "/" + name).c_str());
  tmpFile[0] = '\0';
}

}  // namespace

uint16_t VerFindFile(uint16_t flags, const char* fileName, const char* windowsDir,
                     const char* appDir, char* curDir, uint16_t* curDirLen, char* destDir,
                     uint16_t* destDirLen) {
  std::string name = fileName ? fileName : "";
  std::string app = appDir ? appDir : "";
  std::string windows = windowsDir ? windowsDir : GetWindowsDirectory();
  std::string system = GetSystemDirectory();
  std::string current, dest;
  if (flags & VFFF_ISSHAREDFILE) {
    for (const std::string& dir : {system, windows, app}) {
      if (!dir.empty() && DosFileExists(JoinDosPath(dir, name))) {
        current = dir;
        break;
      }
    }
    dest = (!current.empty() && !EqualsNoCaseAscii(current, app)) ? current : system;
  } else {
    for (const std::string& dir : {app, windows, system}) {
      if (!dir.empty() && DosFileExists(JoinDosPath(dir, name))) {
        current = dir;
        break;
      }
    }
    dest = app;
  }
  uint16_t result = 0;
  if (!current.empty() && !EqualsNoCaseAscii(current, dest)) result |= VFF_CURNEDEST;
  if (!CopyOut(current, curDir, curDirLen)) result |= VFF_BUFFTOOSMALL;
  if (!CopyOut(dest, destDir, destDirLen)) result |= VFF_BUFFTOOSMALL;
  return result;
}

uint32_t VerInstallFile(uint16_t flags, const char* srcFileName, const char* destFileName,
                        const char* srcDir, const char* destDir, const char* curDir, char* tmpFile,
                        uint16_t* tmpFileLen) {
  std::string destDirHost = DosToHostPath(destDir ? destDir : "");
  struct stat dirStat;
  if (destDirHost.empty() || stat(destDirHost.c_str(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode))
    return VIF_CANNOTCREATE;
  RemoveStaleTemporary(tmpFile, destDirHost);

  std::string srcHost =
      DosToHostPath(JoinDosPath(srcDir ? srcDir : "", srcFileName ? srcFileName : ""));
  int src = srcHost.empty() ? -1 : open(srcHost.c_str(), O_RDONLY | O_CLOEXEC);
  if (src < 0)
    return errno == EACCES ? (VIF_ACCESSVIOLATION | VIF_CANNOTREADSRC) : VIF_CANNOTREADSRC;
  struct stat srcStat;
  if (fstat(src, &srcStat) != 0 || !S_ISREG(srcStat.st_mode)) {
    close(src);
    return VIF_CANNOTREADSRC;
  }

  std::string destName = destFileName ? destFileName : "";
  std::string targetHost = DosToHostPath(JoinDosPath(destDir, destName));
  bool force = flags & VIFF_FORCEINSTALL;
  if (!force) {
    auto srcRecord = ReadVersionRecord(srcHost);
    uint32_t judged = 0;
    struct stat targetStat;
    bool targetExists = stat(targetHost.c_str(), &targetStat) == 0;
    if (targetExists) judged |= JudgeAgainst(srcRecord, targetHost);
    if (curDir && *curDir && !EqualsNoCaseAscii(curDir, destDir)) {
      std::string currentHost = DosToHostPath(JoinDosPath(curDir, destName));
      if (DosFileExists(JoinDosPath(curDir, destName)))
        judged |= JudgeAgainst(srcRecord, currentHost);
    }
    if (!judged && targetExists && !(targetStat.st_mode & S_IWUSR)) judged = VIF_WRITEPROT;
    if (judged) {
      close(src);
      return judged;
    }
  }

  uint32_t result = CopyOver(src, srcStat, targetHost);
  close(src);
  if (result) return result;
  if (!(flags & VIFF_DONTDELETEOLD) && curDir && *curDir && !EqualsNoCaseAscii(curDir, destDir)) {
    std::string currentHost = DosToHostPath(JoinDosPath(curDir, destName));
    if (DosFileExists(JoinDosPath(curDir, destName)) && unlink(currentHost.c_str()) != 0)
      result |= VIF_CANNOTDELETECUR;
  }
  (void)tmpFileLen;
  return result;
}

}  // namespace zelp
