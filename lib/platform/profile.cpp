// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The INI engine. A file is kept as its raw lines plus an index (section -> its line range and
// key -> line, both by lower-case name), parsed when its stat identity (device, inode, size,
// mtime) changes. Whether to look at that identity again is known in memory: the directory
// watcher counts changes in the file's directory, and writers of every process bump a count
// shared through the ZELP root, so a read of an unchanged file costs hash lookups and no system
// call. A write takes the lock file's lock, reads the file anew, edits the affected lines only
// and replaces the whole file through a temporary file before letting go of the lock.
#include "platform/profile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/asciicase.h"
#include "platform/asciitext.h"
#include "platform/atomicfile.h"
#include "platform/directorychanges.h"
#include "platform/dospath.h"

namespace zelp {
namespace {

struct Line {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
};

struct Section {
  std::string name;  // as written, trimmed
  size_t header;     // line index of "[name]"
  size_t end;        // one past its last line (the next header or the end of file)
  std::unordered_map<std::string, size_t> keys;  // lower-case key -> line of its first occurrence
  std::vector<size_t> keyOrder;                  // first occurrences with "=", in file order
};

struct ParsedLine {
  enum Kind { kBlank, kComment, kSection, kKey, kJunk } kind = kBlank;
  std::string_view name;                  // section or key name, trimmed
  std::optional<std::string_view> value;  // absent for a key line without "="
};

struct ProfileFile {
  bool exists = false;
  bool unreadable = false;  // there, but not a readable file: never overwritten
  bool readOnly = false;    // no write permission: written never, as a read-only file on Windows
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec mtime {};
  bool byteOrderMark = false;    // a UTF-8 mark before the first line, kept when written
  std::string newLine = "\r\n";  // what new lines end with: the file's own, else Windows' CR LF
  std::vector<Line> lines;
  std::vector<Section> sections;
  std::unordered_map<std::string, size_t> sectionIndex;  // lower-case name -> first section
  // What says, without a system call, that the file is as last checked.
  bool checked = false;
  const DirectoryChangeCounter* directory = nullptr;  // null: always check the file
  uint64_t directoryChanges = 0;
  const uint64_t* rootWrites = nullptr;
  uint64_t rootWritesSeen = 0;
  bool behind = false;  // holds changes written behind that the disk does not have yet
};

// A change written behind: applied to the parsed file at once, to the disk with the next write.
struct PendingChange {
  std::string section;
  std::string key;
  std::string value;
};

// How a file name was mapped to a host path, and what says the mapping still holds.
struct ResolvedName {
  std::string host;
  uint64_t driveTree = 0;
  std::vector<std::pair<const DirectoryChangeCounter*, uint64_t>> directories;
};

std::mutex gMutex;
std::unordered_map<std::string, ProfileFile> gCache;
// Writes made through these functions in every process of one ZELP root, counted in the first
// eight bytes of the root's file ".profile-writes", mapped shared; by root path, never unmapped.
std::unordered_map<std::string, uint64_t*> gRootWrites;
uint64_t gRootWritesTree = ~uint64_t(0);
uint64_t* gCurrentRootWrites = nullptr;
std::unordered_map<std::string, std::vector<PendingChange>> gPending;
std::unordered_map<std::string, ResolvedName> gResolved;
std::function<void()> gWriteBehindScheduler;

ParsedLine ParseLine(std::string_view text) {
  ParsedLine out;
  std::string_view t = Trim(text, kAsciiBlanks);
  if (t.empty()) return out;
  if (t[0] == ';') {
    out.kind = ParsedLine::kComment;
    return out;
  }
  if (t[0] == '[') {
    size_t close = t.find(']');
    if (close == std::string_view::npos) {
      out.kind = ParsedLine::kJunk;
      return out;
    }
    out.kind = ParsedLine::kSection;
    out.name = Trim(t.substr(1, close - 1), kAsciiBlanks);
    return out;
  }
  out.kind = ParsedLine::kKey;
  size_t eq = t.find('=');
  out.name = Trim(t.substr(0, eq), kAsciiBlanks);
  if (eq != std::string_view::npos) {
    std::string_view value = Trim(t.substr(eq + 1), kAsciiBlanks);
    out.value = value.substr(0, value.find('\0'));  // a C string ends at its first NUL
  }
  return out;
}

void IndexLines(ProfileFile& f) {
  f.sections.clear();
  f.sectionIndex.clear();
  Section* current = nullptr;
  for (size_t i = 0; i < f.lines.size(); ++i) {
    ParsedLine p = ParseLine(f.lines[i].text);
    if (p.kind == ParsedLine::kSection) {
      if (current) current->end = i;
      f.sections.push_back(Section{std::string(p.name), i, f.lines.size(), {}, {}});
      current = &f.sections.back();
      f.sectionIndex.emplace(ToLowerAscii(p.name), f.sections.size() - 1);  // the first one wins
    } else if (p.kind == ParsedLine::kKey && current) {
      // A name without "=" is no key to list or read, but a write of that key gives it its value.
      if (current->keys.emplace(ToLowerAscii(p.name), i).second && p.value)
        current->keyOrder.push_back(i);
    }
  }
}

// Lines end at LF, CR LF or a lone CR; bytes are kept as they are.
std::vector<Line> SplitLines(std::string_view data) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < data.size()) {
    size_t stop = data.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.push_back({std::string(data.substr(start)), ""});
      break;
    }
    size_t endLen = (data[stop] == '\r' && stop + 1 < data.size() && data[stop + 1] == '\n') ? 2
                                                                                             : 1;
    lines.push_back(
        {std::string(data.substr(start, stop - start)), std::string(data.substr(stop, endLen))});
    start = stop + endLen;
  }
  return lines;
}

bool ReadWhole(const std::string& path, std::string& out) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  char chunk[65536];
  ssize_t n;
  while ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) out.append(chunk, size_t(n));
  close(fd);
  return n == 0;
}

void RecordIdentity(ProfileFile& f, const struct stat& st) {
  f.exists = true;
  f.device = st.st_dev;
  f.inode = st.st_ino;
  f.size = st.st_size;
  f.mtime = st.st_mtim;
  f.readOnly = (st.st_mode & 0222) == 0;
}

bool SameIdentity(const ProfileFile& f, const struct stat& st) {
  return f.exists && f.device == st.st_dev && f.inode == st.st_ino && f.size == st.st_size &&
         f.mtime.tv_sec == st.st_mtim.tv_sec && f.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// ".zelpdial.ini.lock" beside "ZELPDIAL.INI": one lock whatever case a program spells the name in.
std::string LockPathOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return DirectoryOf(path) + "/." + ToLowerAscii(name) + ".lock";
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Caller holds gMutex. The write count of the current root; null when it cannot be mapped.
uint64_t* RootWriteCount() {
  if (gRootWritesTree == DriveTreeGeneration()) return gCurrentRootWrites;
  gRootWritesTree = DriveTreeGeneration();
  std::string root = ZelpRootPath();
  uint64_t*& writes = gRootWrites[root];
  if (!writes) {
    int fd = open((root + "/.profile-writes").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                  NewFileMode());
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size < off_t(sizeof(uint64_t)))
      (void)!ftruncate(
          fd, sizeof(uint64_t));  // two processes growing it to the same size keep the count
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size >= off_t(sizeof(uint64_t))) {
      void* map = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (map != MAP_FAILED) writes = static_cast<uint64_t*>(map);
    }
    if (fd >= 0) close(fd);  // the mapping stays
  }
  gCurrentRootWrites = writes;
  return writes;
}

uint64_t WritesUnder(const uint64_t* writes) { return __atomic_load_n(writes, __ATOMIC_ACQUIRE); }

// The write lock of the lock file beside a profile (".zelpdial.ini.lock" beside ZELPDIAL.INI, one
// lock whatever case a program spells the name in), held for as long as this lives. It is a
// POSIX record lock: the process's own, so a forked child never shares its parent's. The file is
// open only while the lock is held, so it never keeps a removed directory alive.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    fd_ = open(LockPathOf(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, NewFileMode());
    if (fd_ < 0) return;
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    while (fcntl(fd_, F_SETLKW, &range) != 0)
      if (errno != EINTR) return;
    held_ = true;
  }
  ~WriteLock() {
    if (fd_ >= 0) close(fd_);  // lets go of the lock
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  // A directory where no lock file can be made cannot take the profile either: the write fails.
  bool Held() const { return held_; }
  void CountWrite() {
    if (uint64_t* writes = RootWriteCount()) __atomic_fetch_add(writes, 1, __ATOMIC_ACQ_REL);
  }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// True when nothing can have changed the file since it was last checked: no change counted in
// its directory and no write counted in the root's ".profile-writes".
bool StillAsChecked(const ProfileFile& f) {
  if (!f.checked || !f.directory || !f.directory->Live() ||
      f.directory->Value() != f.directoryChanges)
    return false;
  return !f.rootWrites || WritesUnder(f.rootWrites) == f.rootWritesSeen;
}

bool SetKey(ProfileFile& f, std::string_view section, std::string_view key, std::string_view value);
void ApplyPending(const std::string& path, ProfileFile& f) {
  auto it = gPending.find(path);
  if (it == gPending.end()) return;
  bool changed = false;
  for (const PendingChange& c : it->second)
    if (SetKey(f, c.section, c.key, c.value)) {
      IndexLines(f);  // the next change finds its lines where they are now
      changed = true;
    }
  f.behind = changed;
}

// Caller holds gMutex. A missing or unreadable file reads as empty. trustCache false: look at
// the file whatever the counters say (a writer, under the lock).
ProfileFile& Load(const std::string& path, bool trustCache = true) {
  ProfileFile& f = gCache[path];
  if (trustCache && StillAsChecked(f)) return f;
  // Counters first, the file after: a change made while we look is counted and seen next time.
  const DirectoryChangeCounter* directory = f.directory;
  if (!directory || !directory->Live()) directory = WatchDirectory(DirectoryOf(path));
  uint64_t directoryChanges = directory ? directory->Value() : 0;
  const uint64_t* rootWrites = RootWriteCount();
  uint64_t rootWritesSeen = rootWrites ? WritesUnder(rootWrites) : 0;
  struct stat st;
  struct stat link;
  bool there = stat(path.c_str(), &st) == 0;
  int statError = errno;
  // A link's target may change in another directory: such a file is checked on every read.
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) directory = nullptr;
  auto remember = [&]() -> ProfileFile& {
    f.checked = true;
    f.directory = directory;
    f.directoryChanges = directoryChanges;
    f.rootWrites = rootWrites;
    f.rootWritesSeen = rootWritesSeen;
    return f;
  };
  if (!there || !S_ISREG(st.st_mode)) {
    bool missing = !there && (statError == ENOENT || statError == ENOTDIR);
    f = ProfileFile{};
    f.unreadable = !missing;
    ApplyPending(path, f);
    return remember();
  }
  if (SameIdentity(f, st)) {
    f.readOnly = (st.st_mode & 0222) == 0;
    return remember();
  }
  std::string data;
  f = ProfileFile{};
  if (!ReadWhole(path, data)) {
    f.unreadable = true;
    return remember();
  }
  RecordIdentity(f, st);
  std::string_view text = data;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {  // a UTF-8 byte-order mark, not part of the first line
    f.byteOrderMark = true;
    text.remove_prefix(3);
  }
  f.lines = SplitLines(text);
  for (const Line& line : f.lines)
    if (!line.end.empty()) {
      f.newLine = line.end;
      break;
    }
  IndexLines(f);
  ApplyPending(path, f);
  return remember();
}

const Section* FindSection(const ProfileFile& f, std::string_view name) {
  auto it = f.sectionIndex.find(ToLowerAscii(Trim(name, kAsciiBlanks)));
  return it == f.sectionIndex.end() ? nullptr : &f.sections[it->second];
}

std::optional<std::string_view> FindValue(const ProfileFile& f, const char* section,
                                          const char* key) {
  const Section* s = FindSection(f, section);
  if (!s) return std::nullopt;
  auto it = s->keys.find(ToLowerAscii(Trim(key, kAsciiBlanks)));
  if (it == s->keys.end()) return std::nullopt;
  return ParseLine(f.lines[it->second].text).value;
}

// A value written between matching quotes is read without them.
std::string_view StripQuotes(std::string_view v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
    return v.substr(1, v.size() - 2);
  return v;
}

int CopyValue(std::string_view value, char* buffer, int size) {
  size_t n = std::min(value.size(), size_t(size - 1));
  if (n) memcpy(buffer, value.data(), n);  // an empty view may have no data pointer at all
  buffer[n] = '\0';
  return int(n);
}

// Names, each NUL-terminated, and one NUL more; a list that does not fit is cut so that its
// last two characters are NUL, and the count is then size - 2.
int CopyList(const std::vector<std::string_view>& names, char* buffer, int size) {
  std::string list;
  for (std::string_view name : names) {
    if (name.empty()) continue;  // an empty name would end the list early
    list.append(name);
    list += '\0';
  }
  if (list.empty()) {  // no names: still two NULs, so that the list ends in an empty name
    buffer[0] = '\0';
    if (size >= 2) buffer[1] = '\0';
    return 0;
  }
  list += '\0';
  if (list.size() <= size_t(size)) {
    memcpy(buffer, list.data(), list.size());
    return int(list.size() - 1);
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  memcpy(buffer, list.data(), size_t(size - 2));
  buffer[size - 2] = buffer[size - 1] = '\0';
  return size - 2;
}

std::vector<std::string_view> SectionNames(const ProfileFile& f) {
  std::vector<std::string_view> names;
  for (size_t i = 0; i < f.sections.size(); ++i)
    if (f.sectionIndex.at(ToLowerAscii(f.sections[i].name)) == i)
      names.push_back(f.sections[i].name);
  return names;
}

std::vector<std::string_view> KeyNames(const ProfileFile& f, const char* section) {
  std::vector<std::string_view> names;
  if (const Section* s = FindSection(f, section))
    for (size_t line : s->keyOrder) names.push_back(ParseLine(f.lines[line].text).name);
  return names;
}

std::string_view DefaultOf(const char* defaultValue) {
  std::string_view d = defaultValue ? defaultValue : "";
  while (!d.empty() && IsBlank(d.back())) d.remove_suffix(1);
  return d;
}

// --- writing ---

std::string Serialize(const ProfileFile& f) {
  std::string out = f.byteOrderMark ? "\xEF\xBB\xBF" : "";
  for (const Line& line : f.lines) {
    out += line.text;
    out += line.end;
  }
  return out;
}

// A symbolic link to a profile is written through to its target, not replaced.
std::string WriteTarget(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
    return resolved;
  return path;
}

// A file the user may not write is left as it is, though its directory would allow the rename.
bool ReplaceFile(const std::string& path, const std::string& data, struct stat& written) {
  const std::string target = WriteTarget(path);
  struct stat old;
  if (stat(target.c_str(), &old) == 0 &&
      ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0))
    return false;
  AtomicFileWriter writer(
      path, {.scratchPrefix = ".zelpini.", .mode = std::nullopt, .throughLink = true});
  return writer.Write(data) && writer.Commit(&written);
}

void EnsureLastLineEnded(ProfileFile& f) {
  if (!f.lines.empty() && f.lines.back().end.empty()) f.lines.back().end = f.newLine;
}

// Keeps the line's own spelling of the key and the spacing around "=".
std::string ReplacedKeyLine(const std::string& text, std::string_view value) {
  size_t eq = text.find('=');
  if (eq == std::string::npos) {
    std::string_view name = Trim(text, kAsciiBlanks);
    return text.substr(0, size_t(name.data() - text.data()) + name.size()) + "=" +
           std::string(value);
  }
  size_t valueStart = eq + 1;
  while (valueStart < text.size() && IsBlank(text[valueStart])) ++valueStart;
  return text.substr(0, valueStart) + std::string(value);
}

// A new section goes at the end of the file, after a blank line.
void AppendSectionHeader(ProfileFile& f, std::string_view section) {
  EnsureLastLineEnded(f);
  if (!f.lines.empty() && !Trim(f.lines.back().text, kAsciiBlanks).empty())
    f.lines.push_back({"", f.newLine});
  f.lines.push_back({"[" + std::string(section) + "]", f.newLine});
}

// Values stay on their line: a line break in one cannot start another key.
std::string_view FirstLine(std::string_view value) {
  return value.substr(0, value.find_first_of("\r\n"));
}

// False when the file already holds exactly this line: nothing to write.
bool SetKey(ProfileFile& f, std::string_view section, std::string_view key,
            std::string_view value) {
  const Section* s = FindSection(f, section);
  std::string line = std::string(key) + "=" + std::string(value);
  if (!s) {
    AppendSectionHeader(f, section);
    f.lines.push_back({line, f.newLine});
    return true;
  }
  auto it = s->keys.find(ToLowerAscii(key));
  if (it != s->keys.end()) {
    std::string replaced = ReplacedKeyLine(f.lines[it->second].text, value);
    if (replaced == f.lines[it->second].text) return false;
    f.lines[it->second].text = std::move(replaced);
    return true;
  }
  size_t after = s->header;
  for (size_t i = s->header + 1; i < s->end; ++i)
    if (!Trim(f.lines[i].text, kAsciiBlanks).empty()) after = i;
  if (f.lines[after].end.empty()) f.lines[after].end = f.newLine;
  f.lines.insert(f.lines.begin() + long(after + 1), Line{line, f.newLine});
  return true;
}

// False when there was no such key.
bool DeleteKey(ProfileFile& f, std::string_view section, std::string_view key) {
  const Section* s = FindSection(f, section);
  if (!s) return false;
  std::string folded = ToLowerAscii(key);
  bool deleted = false;
  for (size_t i = s->end; i-- > s->header + 1;) {
    ParsedLine p = ParseLine(f.lines[i].text);
    if (p.kind == ParsedLine::kKey && ToLowerAscii(p.name) == folded) {
      f.lines.erase(f.lines.begin() + long(i));
      deleted = true;
    }
  }
  return deleted;
}

// Every section of that name goes, so that no later duplicate shows through.
// False when there was no such section.
bool DeleteSection(ProfileFile& f, std::string_view section) {
  std::string folded = ToLowerAscii(section);
  bool deleted = false;
  for (size_t n = f.sections.size(); n-- > 0;) {
    const Section& s = f.sections[n];
    if (ToLowerAscii(s.name) != folded) continue;
    f.lines.erase(f.lines.begin() + long(s.header), f.lines.begin() + long(s.end));
    deleted = true;
  }
  return deleted;
}

// Names that would change the file's structure when written are refused.
bool ValidSectionName(std::string_view s) {
  return s.find_first_of("\r\n]") == std::string_view::npos;
}

bool ValidKeyName(std::string_view k) {
  return !k.empty() && k.find_first_of("\r\n=") == std::string_view::npos && k[0] != ';' &&
         k[0] != '[';
}

// Caller holds gMutex and the write lock.
bool Commit(const std::string& path, ProfileFile& f, WriteLock& lock) {
  struct stat written;
  if (!ReplaceFile(path, Serialize(f), written)) {
    gCache.erase(path);  // reread what is really on disk
    return false;
  }
  lock.CountWrite();
  gPending.erase(path);  // written along
  f.behind = false;
  IndexLines(f);
  RecordIdentity(f, written);
  return true;
}

// Caller holds gMutex. Takes the write lock and the file as it is on disk now, lets edit change
// it, and writes it when edit says it changed. False when the file may not or could not be
// written; an unchanged file is not written and gives true.
template <typename Edit>
bool ReadModifyWrite(const std::string& path, Edit edit) {
  WriteLock lock(WriteTarget(path));
  if (!lock.Held()) return false;
  ProfileFile& f = Load(path, false);
  if (f.unreadable) return false;
  bool changed = edit(f);
  if (!changed && !f.behind) return true;
  if (f.readOnly) {
    gCache.erase(path);
    return false;
  }
  return Commit(path, f, lock);
}

std::string WindowsDirectoryFile(std::string_view name) {
  return DosToHostPath(GetWindowsDirectory() + "\\" + std::string(name));
}

// A drive's absolute path or a bare name maps the same way until the drive tree or one of the
// directories on the way changes; such a mapping is kept. A relative path depends on the current
// directory and is mapped on every call.
bool MappingCanBeKept(std::string_view name, size_t& depth) {
  bool bare = name.find_first_of("\\/:") == std::string_view::npos;
  if (bare) {
    depth = 2;  // the Windows directory and its drive's root
    return true;
  }
  if (name.size() < 3 || name[1] != ':' || (name[2] != '\\' && name[2] != '/')) return false;
  depth = 1;
  size_t start = 3;
  for (size_t i = 3; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '\\' && name[i] != '/') continue;
    std::string_view part = name.substr(start, i - start);
    if (part == "." || part == "..") return false;
    if (!part.empty() && i < name.size()) ++depth;
    start = i + 1;
  }
  return true;
}

// Caller holds gMutex.
std::string ResolveKept(std::string_view name) {
  auto it = gResolved.find(std::string(name));
  if (it != gResolved.end()) {
    const ResolvedName& r = it->second;
    bool holds = r.driveTree == DriveTreeGeneration();
    for (const auto& [counter, seen] : r.directories)
      holds = holds && counter->Live() && counter->Value() == seen;
    if (holds) return r.host;
  }
  size_t depth = 0;
  if (!MappingCanBeKept(name, depth)) {
    bool bare = name.find_first_of("\\/:") == std::string_view::npos;
    return bare ? WindowsDirectoryFile(name) : DosToHostPath(name);
  }
  // Counters first, the mapping after, as for the files themselves.
  ResolvedName r;
  r.driveTree = DriveTreeGeneration();
  bool bare = name.find_first_of("\\/:") == std::string_view::npos;
  std::string host = bare ? WindowsDirectoryFile(name) : DosToHostPath(name);
  if (host.empty()) return host;
  bool watched = true;
  auto watch = [&](const std::string& dir) {
    const DirectoryChangeCounter* counter = WatchDirectory(dir);
    if (!counter) watched = false;
    else r.directories.emplace_back(counter, counter->Value());
  };
  const std::string root = ZelpRootPath();
  watch(root + "/dosdevices");
  // The file's own directory, and those above it as far as they lie in the ZELP root: a drive
  // elsewhere (Z: is the host's /) would have this watch busy places such as /tmp, whose every
  // change would send the name to be mapped again. A directory renamed above the file there goes
  // unnoticed; what is in the file's own directory never does.
  std::string dir = DirectoryOf(host);
  watch(dir);
  for (size_t i = 1; i < depth && watched; ++i) {
    dir = DirectoryOf(dir);
    if (dir.size() <= root.size() || dir.compare(0, root.size() + 1, root + "/") != 0) break;
    watch(dir);
  }
  // A directory changed while we watched it: map again now, under the counters just read.
  std::string again = bare ? WindowsDirectoryFile(name) : DosToHostPath(name);
  if (watched && again == host && r.driveTree == DriveTreeGeneration()) {
    r.host = host;
    gResolved[std::string(name)] = std::move(r);
  }
  return again;
}

}  // namespace

namespace {

// Caller holds gMutex. "" for a name that names no file.
std::string ResolveLocked(const char* file) {
  if (file && !*file) return "";  // an empty name is no file, not WIN.INI
  return ResolveKept(file ? file : "WIN.INI");
}

// Windows reads an empty value as no number: the default, as for a missing key.
int ParseProfileInt(std::string_view v, int defaultValue) {
  if (v.empty()) return defaultValue;
  bool negative = v[0] == '-';
  if (v[0] == '-' || v[0] == '+') v.remove_prefix(1);
  long long n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') break;
    n = std::min<long long>(n * 10 + (c - '0'), 1LL << 32);
  }
  n = negative ? -n : n;
  return int(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

}  // namespace

std::string ResolveProfilePath(const char* file) {
  std::lock_guard lock(gMutex);
  return ResolveLocked(file);
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file) {
  if (!buffer || size <= 0) return 0;
  std::lock_guard lock(gMutex);
  std::string path = ResolveLocked(file);
  static const ProfileFile kEmpty;
  const ProfileFile& f = path.empty() ? kEmpty : Load(path);
  if (!section) return CopyList(SectionNames(f), buffer, size);
  if (!key) return CopyList(KeyNames(f, section), buffer, size);
  auto value = FindValue(f, section, key);
  return CopyValue(value ? StripQuotes(*value) : DefaultOf(defaultValue), buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
  if (!section || !key) return defaultValue;
  std::lock_guard lock(gMutex);
  std::string path = ResolveLocked(file);
  if (path.empty()) return defaultValue;
  auto value = FindValue(Load(path), section, key);
  return value ? ParseProfileInt(StripQuotes(*value), defaultValue) : defaultValue;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  if (!section) return !key && !value;  // all three null only asks to flush: nothing is buffered
  std::string_view sectionName = Trim(section, kAsciiBlanks);
  if (!ValidSectionName(sectionName) || (key && !ValidKeyName(Trim(key, kAsciiBlanks))))
    return false;
  std::lock_guard lock(gMutex);
  std::string path = ResolveLocked(file);
  if (path.empty()) return false;
  // A write that changes nothing leaves the file alone (window positions are saved on every move).
  return ReadModifyWrite(path, [&](ProfileFile& f) {
    if (key && value) return SetKey(f, sectionName, Trim(key, kAsciiBlanks), FirstLine(value));
    if (!f.exists) return false;
    return !key ? DeleteSection(f, sectionName)
                : DeleteKey(f, sectionName, Trim(key, kAsciiBlanks));
  });
}

bool WritePrivateProfileStringBehind(const char* section, const char* key, const char* value,
                                     const char* file) {
  std::function<void()> schedule;
  {
    std::lock_guard lock(gMutex);
    schedule = gWriteBehindScheduler;
  }
  if (!schedule || !section || !key || !value)
    return WritePrivateProfileString(section, key, value, file);
  std::string_view sectionName = Trim(section, kAsciiBlanks);
  if (!ValidSectionName(sectionName) || !ValidKeyName(Trim(key, kAsciiBlanks))) return false;
  {
    std::lock_guard lock(gMutex);
    std::string path = ResolveLocked(file);
    if (path.empty()) return false;
    ProfileFile& f = Load(path);
    if (f.unreadable || f.readOnly) return false;
    std::string_view keyName = Trim(key, kAsciiBlanks);
    std::string_view text = FirstLine(value);
    if (!SetKey(f, sectionName, keyName, text)) return true;  // as it is already
    IndexLines(f);
    f.behind = true;
    std::vector<PendingChange>& pending = gPending[path];
    std::string foldedSection = ToLowerAscii(sectionName), foldedKey = ToLowerAscii(keyName);
    std::erase_if(pending, [&](const PendingChange& c) {
      return ToLowerAscii(c.section) == foldedSection && ToLowerAscii(c.key) == foldedKey;
    });
    pending.push_back({std::string(sectionName), std::string(keyName), std::string(text)});
  }
  schedule();
  return true;
}

bool FlushProfileWrites() {
  std::lock_guard lock(gMutex);
  std::vector<std::string> paths;
  for (const auto& [path, changes] : gPending) paths.push_back(path);
  bool ok = true;
  for (const std::string& path : paths) {
    ok = ReadModifyWrite(path, [](ProfileFile&) { return false; }) && ok;
    gPending.erase(path);  // a change that cannot be written is given up, as a crash would lose it
  }
  return ok;
}

void SetProfileWriteBehindScheduler(std::function<void()> schedule) {
  {
    std::lock_guard lock(gMutex);
    gWriteBehindScheduler = std::move(schedule);
  }
  FlushProfileWrites();
}

bool ReplacePrivateProfileSection(const char* section,
                                  const std::vector<std::pair<std::string, std::string>>& keys,
                                  const char* file) {
  if (!section) return false;
  std::string_view sectionName = Trim(section, kAsciiBlanks);
  if (!ValidSectionName(sectionName)) return false;
  for (const auto& [key, value] : keys)
    if (!ValidKeyName(Trim(key, kAsciiBlanks))) return false;
  std::lock_guard lock(gMutex);
  std::string path = ResolveLocked(file);
  if (path.empty()) return false;
  return ReadModifyWrite(path, [&](ProfileFile& f) {
    if (keys.empty() && !f.exists) return false;
    bool changed = DeleteSection(f, sectionName);
    if (keys.empty()) return changed;
    AppendSectionHeader(f, sectionName);
    std::unordered_map<std::string, size_t> written;  // a key given twice keeps its first place
    for (const auto& [key, value] : keys) {
      std::string_view name = Trim(key, kAsciiBlanks);
      std::string line = std::string(name) + "=" + std::string(FirstLine(value));
      auto [it, added] = written.emplace(ToLowerAscii(name), f.lines.size());
      if (added) f.lines.push_back({std::move(line), f.newLine});
      else f.lines[it->second].text = std::move(line);
    }
    return true;
  });
}

bool WritePrivateProfileKeys(const char* section,
                             const std::vector<std::pair<std::string, std::string>>& keys,
                             const char* file) {
  if (!section) return false;
  return WritePrivateProfileKeys({{section, keys}}, file);
}

bool WritePrivateProfileKeys(const std::vector<ProfileSectionKeys>& sections, const char* file) {
  for (const ProfileSectionKeys& s : sections) {
    if (!ValidSectionName(Trim(s.section))) return false;
    for (const auto& [key, value] : s.keys)
      if (!ValidKeyName(Trim(key))) return false;
  }
  std::lock_guard lock(gMutex);
  std::string path = ResolveLocked(file);
  if (path.empty()) return false;
  return ReadModifyWrite(path, [&](ProfileFile& f) {
    bool changed = false;
    for (const ProfileSectionKeys& s : sections) {
      for (const auto& [key, value] : s.keys) {
        if (!SetKey(f, Trim(s.section), Trim(key), FirstLine(value))) continue;
        IndexLines(f);  // the next key finds the section and its keys where they now are
        changed = true;
      }
    }
    return changed;
  });
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size) {
  return GetPrivateProfileString(section, key, defaultValue, buffer, size, "WIN.INI");
}

int GetProfileInt(const char* section, const char* key, int defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, "WIN.INI");
}

bool WriteProfileString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, "WIN.INI");
}

}  // namespace zelp
