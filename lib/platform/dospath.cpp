// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DOS drives and paths over the ZELP root. The drive table is read from dosdevices/ once and
// re-read when that directory changes; names are matched by ASCII case folding, so
// "C:\ZELP\zelpdial.ini" finds "drive_c/zelp/ZELPDIAL.INI" and a new file keeps the case given.
#include "platform/dospath.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/asciicase.h"

namespace zelp {
namespace {

// Maps DOS paths to host paths and back through a table of 26 drives. The public functions lock
// gMutex and get the shared state from State(), which picks and creates the root on first use and
// reloads the table when dosdevices/ has a new modification time. A DOS path is split into a drive
// and components, joined with that drive's current directory if relative, then matched to disk
// names one component at a time. The way back picks the drive whose target holds the host path
// most closely.
struct DriveState {
  std::string root;                     // host path of the ZELP root
  std::array<std::string, 26> targets;  // resolved host directory per drive, "" = none
  struct timespec dosdevicesMtime {};
  bool loaded = false;
  char currentDrive = 0;                    // 0 until first asked
  std::array<std::string, 26> currentDirs;  // per drive, DOS form without drive ("\ZELP")
};

// Guards gState and is not recursive. The Locked helpers expect it held, while ZelpRootPath takes
// it itself and so must not be called under it.
std::mutex gMutex;
DriveState gState;
// Atomic so that DriveTreeGeneration can read it without the lock. It rises on each table load and
// each reset.
std::atomic<uint64_t> gGeneration{0};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

int DriveIndex(char letter) {
  char folded = AsciiLower(letter);
  return (folded >= 'a' && folded <= 'z') ? folded - 'a' : -1;
}

// Creates missing parents first by calling itself on the part before the last slash. An existing
// path succeeds only if it is a directory.
bool MakeDirs(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirs(path.substr(0, slash))) return false;
  // EEXIST counts as success because another process may have made the directory since the stat
  // above.
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string ChooseRootPath() {
  const char* root = getenv("ZELP_ROOT");
  if (root && *root) return root;
  return DefaultZelpRootPath();
}

// The drive links are made in a scratch directory and renamed into place, so a crash never
// leaves a dosdevices/ without its C: drive.
void CreateDriveTree(const std::string& root) {
  MakeDirs(root + "/drive_c");
  std::string devices = root + "/dosdevices";
  struct stat st;
  // lstat also sees a dangling link, so whatever already has this name is left as it is.
  if (lstat(devices.c_str(), &st) == 0) return;
  std::string scratch = root + "/.dosdevices.XXXXXX";
  if (!mkdtemp(scratch.data())) return;
  // The relative target works both before and after the rename, since the scratch directory and
  // dosdevices/ are both direct children of the root.
  bool ok = symlink("../drive_c", (scratch + "/c:").c_str()) == 0 &&
            symlink("/", (scratch + "/z:").c_str()) == 0 &&
            rename(scratch.c_str(), devices.c_str()) == 0;
  if (!ok) {
    unlink((scratch + "/c:").c_str());
    unlink((scratch + "/z:").c_str());
    rmdir(scratch.c_str());
  }
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return "";
  return resolved;
}

void LoadDriveTable(DriveState& s) {
  gGeneration.fetch_add(1);
  // Cleared first so that a drive whose link has been removed disappears from the table.
  s.targets.fill("");
  std::string devices = s.root + "/dosdevices";
  struct stat st;
  // The time is taken before the directory is read, so a link added during the scan gives a later
  // time and causes another load.
  if (stat(devices.c_str(), &st) == 0) s.dosdevicesMtime = st.st_mtim;
  DIR* dir = opendir(devices.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.size() != 2 || name[1] != ':' || DriveIndex(name[0]) < 0) continue;
    std::string target = RealPath(devices + "/" + std::string(name));
    struct stat tst;
    // Dangling links and links to anything but a directory leave the drive without a target.
    if (target.empty() || stat(target.c_str(), &tst) != 0 || !S_ISDIR(tst.st_mode)) continue;
    int index = DriveIndex(name[0]);
    // "c:" and "C:" may both exist; the lower-case link, as created, wins.
    if (s.targets[index].empty() || name[0] == AsciiLower(name[0])) s.targets[index] = target;
  }
  closedir(dir);
}

// Caller holds gMutex.
DriveState& State() {
  // The root is empty on first use and after ResetDriveTree, so both choose it from the
  // environment again.
  if (gState.root.empty()) {
    gState.root = ChooseRootPath();
    MakeDirs(gState.root);
    CreateDriveTree(gState.root);
    // Links are resolved only after the directories are made, because realpath fails on a missing
    // path; if it still fails, the chosen path stays.
    gState.root = RealPath(gState.root).empty() ? gState.root : RealPath(gState.root);
    gState.loaded = false;
  }
  struct stat st;
  // Any difference counts, including an older time. If dosdevices/ can't be read by stat, a table
  // already loaded stays in use.
  bool changed = stat((gState.root + "/dosdevices").c_str(), &st) == 0 &&
                 (st.st_mtim.tv_sec != gState.dosdevicesMtime.tv_sec ||
                  st.st_mtim.tv_nsec != gState.dosdevicesMtime.tv_nsec);
  if (!gState.loaded || changed) {
    LoadDriveTable(gState);
    gState.loaded = true;
  }
  return gState;
}

// Empty components are dropped, so doubled, leading and trailing separators make no difference.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (IsSeparator(c)) {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

// "." and ".." resolved by name; ".." at the drive's root stays there, as in DOS, so no path
// leaves its drive.
void ApplyComponents(std::vector<std::string>& stack, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    stack.push_back(part);
  }
}

std::optional<std::string> FindFolded(const std::string& dirPath, const std::string& name) {
  DIR* dir = opendir(dirPath.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = readdir(dir)) {
    std::string_view candidate = entry->d_name;
    // When several names differ only in case, the smallest in byte order wins, so the answer does
    // not depend on readdir order: "README" beats "readme".
    if (EqualsNoCaseAscii(candidate, name) && (!best || candidate < *best))
      best = std::string(candidate);
  }
  closedir(dir);
  return best;
}

std::string JoinHost(const std::string& base, const std::string& name) {
  return base == "/" ? "/" + name : base + "/" + name;
}

// Existing components keep the case found on disk; from the first missing one on, the rest
// keep the case given.
std::string ResolveOnDisk(const std::string& driveTarget, const std::vector<std::string>& parts) {
  std::string path = driveTarget;
  bool exists = true;
  for (const std::string& part : parts) {
    std::string exact = JoinHost(path, part);
    struct stat st;
    // Once a component is missing, nothing below it can exist, so the rest is appended without
    // looking at the disk. An exact match also saves the directory scan.
    if (!exists || lstat(exact.c_str(), &st) == 0) {
      path = exact;
      continue;
    }
    if (auto found = FindFolded(path, part)) {
      path = JoinHost(path, *found);
    } else {
      path = exact;
      exists = false;
    }
  }
  return path;
}

struct DosLocation {
  int drive = -1;
  std::vector<std::string> parts;
};

DriveState& CurrentState() {
  DriveState& s = State();
  // A fresh or reset state starts at the root of C:, which is held as an empty string.
  if (s.currentDrive == 0) {
    s.currentDrive = 'C';
    s.currentDirs.fill("");
  }
  return s;
}

// Splits a DOS path into its drive and its components from that drive's root.
std::optional<DosLocation> ParseDosPath(DriveState& s, std::string_view dos) {
  DosLocation loc;
  loc.drive = DriveIndex(s.currentDrive);
  if (dos.size() >= 2 && dos[1] == ':') {
    loc.drive = DriveIndex(dos[0]);
    if (loc.drive < 0) return std::nullopt;
    dos.remove_prefix(2);
  }
  // A path without a leading separator starts at its drive's own current directory. If that is
  // "\GAMES" on D:, "D:FOO" gives GAMES, FOO, while "D:\FOO" gives just FOO.
  if (dos.empty() || !IsSeparator(dos[0]))
    ApplyComponents(loc.parts, SplitComponents(s.currentDirs[loc.drive]));
  ApplyComponents(loc.parts, SplitComponents(dos));
  return loc;
}

std::string DosToHostLocked(DriveState& s, std::string_view dosPath) {
  auto loc = ParseDosPath(s, dosPath);
  // An invalid drive letter and a drive without a target both give an empty string.
  if (!loc || s.targets[loc->drive].empty()) return "";
  return ResolveOnDisk(s.targets[loc->drive], loc->parts);
}

std::string NormalizeHost(std::string_view hostPath) {
  std::string absolute(hostPath);
  // A relative host path is taken from the process's working directory, not from the current DOS
  // directory.
  if (absolute.empty() || absolute[0] != '/') {
    char cwd[PATH_MAX];
    absolute = std::string(getcwd(cwd, sizeof cwd) ? cwd : "/") + "/" + absolute;
  }
  std::string real = RealPath(absolute);
  if (!real.empty()) return real;
  // realpath fails for a path that does not exist yet, so "." and ".." are then resolved by name
  // alone.
  std::vector<std::string> stack;
  ApplyComponents(stack, SplitComponents(absolute));
  std::string out;
  for (const std::string& part : stack) out += "/" + part;
  return out.empty() ? "/" : out;
}

// The character after the prefix must end the path or be a slash, so "/data/ab" does not count as
// under "/data/a".
bool UnderTarget(const std::string& path, const std::string& target) {
  if (target == "/") return true;
  return path.compare(0, target.size(), target) == 0 &&
         (path.size() == target.size() || path[target.size()] == '/');
}

std::string ToDosForm(char letter, std::string_view rest) {
  std::string out{letter, ':', '\\'};
  for (char c : rest) out += c == '/' ? '\\' : c;
  while (out.size() > 3 && out.back() == '\\') out.pop_back();
  return out;
}

std::string HostToDosLocked(DriveState& s, std::string_view hostPath) {
  std::string path = NormalizeHost(hostPath);
  int best = -1;
  for (int i = 0; i < 26; ++i) {
    const std::string& target = s.targets[i];
    if (target.empty() || !UnderTarget(path, target)) continue;
    // The longest target wins. With c: at "/r/drive_c" and z: at "/", the path "/r/drive_c/zelp"
    // fits both and becomes "C:\zelp", not "Z:\r\drive_c\zelp". On equal lengths the earlier
    // letter stays.
    if (best < 0 || target.size() > s.targets[best].size()) best = i;
  }
  // Z: stands for the host's root here, matching the z: link that CreateDriveTree makes.
  if (best < 0) return ToDosForm('Z', std::string_view(path).substr(1));
  std::string_view rest =
      std::string_view(path).substr(s.targets[best] == "/" ? 1 : s.targets[best].size());
  while (!rest.empty() && rest[0] == '/') rest.remove_prefix(1);
  return ToDosForm(char('A' + best), rest);
}

std::string EnsureDosDirectory(const char* dosPath) {
  std::lock_guard lock(gMutex);
  // State() is enough without CurrentState(), because the callers pass a drive letter and a
  // leading backslash, so no current directory is consulted.
  std::string host = DosToHostLocked(State(), dosPath);
  if (!host.empty()) MakeDirs(host);
  return dosPath;
}

}  // namespace

std::string ZelpRootPath() {
  std::lock_guard lock(gMutex);
  return State().root;
}

std::string DefaultZelpRootPath() {
  const char* data = getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and the choice falls through to HOME, then to /tmp.
  if (data && data[0] == '/') return std::string(data) + "/zelp";
  const char* home = getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/zelp";
}

std::string DosToHostPath(std::string_view dosPath) {
  std::lock_guard lock(gMutex);
  return DosToHostLocked(CurrentState(), dosPath);
}

std::string HostToDosPath(std::string_view hostPath) {
  std::lock_guard lock(gMutex);
  return HostToDosLocked(State(), hostPath);
}

std::string GetWindowsDirectory() { return EnsureDosDirectory("C:\\WINDOWS"); }

std::string GetSystemDirectory() {
  GetWindowsDirectory();
  return EnsureDosDirectory("C:\\WINDOWS\\SYSTEM");
}

bool IsDriveRemovable(char driveLetter) {
  int index = DriveIndex(driveLetter);
  if (index < 0) return false;
  // Read anew on each call, so edits take effect at once.
  std::ifstream file(ZelpRootPath() + "/removable");
  std::string line;
  while (std::getline(file, line)) {
    // Cuts off a comment. Each letter left names a drive in either case, so "de #f" marks D: and
    // E: but not F:.
    line = line.substr(0, line.find('#'));
    for (char c : line)
      if (DriveIndex(c) == index) return true;
  }
  return false;
}

std::string JoinDosPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path.append(name);
}

std::string GetCurrentDosDirectory() {
  std::lock_guard lock(gMutex);
  DriveState& s = CurrentState();
  const std::string& dir = s.currentDirs[DriveIndex(s.currentDrive)];
  // The stored directory is empty at the root, so the backslash is added here to give "C:\".
  return std::string{s.currentDrive, ':'} + (dir.empty() ? "\\" : dir);
}

bool SetCurrentDosDirectory(std::string_view dosPath) {
  std::lock_guard lock(gMutex);
  DriveState& s = CurrentState();
  auto loc = ParseDosPath(s, dosPath);
  if (!loc || s.targets[loc->drive].empty()) return false;
  std::string host = ResolveOnDisk(s.targets[loc->drive], loc->parts);
  struct stat st;
  // All checks come before the first assignment, so a failed call leaves the current drive and
  // directories unchanged.
  if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // Kept in the case found on disk, as DOS reports it.
  std::string rest = host.substr(s.targets[loc->drive] == "/" ? 0 : s.targets[loc->drive].size());
  std::string dir;
  // With the target "/r/drive_c" and the host path "/r/drive_c/zelp/Modems", this builds
  // "\zelp\Modems".
  for (const std::string& part : SplitComponents(rest)) dir += "\\" + part;
  // Changes the current drive as well as that drive's directory; the other drives keep theirs.
  s.currentDrive = char('A' + loc->drive);
  s.currentDirs[loc->drive] = dir;
  return true;
}

void ResetDriveTree() {
  std::lock_guard lock(gMutex);
  gState = DriveState{};
  // Bumped here too, so a caller comparing generations notices the reset before the next load.
  gGeneration.fetch_add(1);
}

uint64_t DriveTreeGeneration() { return gGeneration.load(); }

}  // namespace zelp
