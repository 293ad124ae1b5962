// The INI engine. A file is kept as its raw lines plus an index (section -> its line range and
// key -> line, both by lower-case name), parsed when its stat identity (device, inode, size,
// mtime) changes, so a read costs one stat and two hash lookups whatever the file's size.
// A write edits the affected lines only and replaces the whole file through a temporary file.
#include "platform/profile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/asciicase.h"
#include "platform/atomicfile.h"
#include "platform/dospath.h"

namespace zelp {
namespace {

constexpr std::string_view kNewLine = "\r\n";  // what Windows text files end their lines with

struct Line {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
};

struct Section {
  std::string name;         // as written, trimmed
  size_t header;            // line index of "[name]"
  size_t end;               // one past its last line (the next header or the end of file)
  std::unordered_map<std::string, size_t> keys;  // lower-case key -> line of its first occurrence
  std::vector<size_t> keyOrder;                  // first occurrences, in file order
};

struct ParsedLine {
  enum Kind { kBlank, kComment, kSection, kKey, kJunk } kind = kBlank;
  std::string_view name;   // section or key name, trimmed
  std::optional<std::string_view> value;  // absent for a key line without "="
};

struct ProfileFile {
  bool exists = false;
  bool unreadable = false;  // there, but not a readable file: never overwritten
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec mtime {};
  std::vector<Line> lines;
  std::vector<Section> sections;
  std::unordered_map<std::string, size_t> sectionIndex;  // lower-case name -> first section
};

std::mutex gMutex;
std::unordered_map<std::string, ProfileFile> gCache;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Folded(std::string_view s) { return ToLowerAscii(s); }

ParsedLine ParseLine(std::string_view text) {
  ParsedLine out;
  std::string_view t = Trim(text);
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
    out.name = Trim(t.substr(1, close - 1));
    return out;
  }
  out.kind = ParsedLine::kKey;
  size_t eq = t.find('=');
  out.name = Trim(t.substr(0, eq));
  if (eq != std::string_view::npos) {
    std::string_view value = Trim(t.substr(eq + 1));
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
      f.sectionIndex.emplace(Folded(p.name), f.sections.size() - 1);  // the first one wins
    } else if (p.kind == ParsedLine::kKey && current) {
      if (current->keys.emplace(Folded(p.name), i).second) current->keyOrder.push_back(i);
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
    size_t endLen = (data[stop] == '\r' && stop + 1 < data.size() && data[stop + 1] == '\n') ? 2 : 1;
    lines.push_back({std::string(data.substr(start, stop - start)), std::string(data.substr(stop, endLen))});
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
}

bool SameIdentity(const ProfileFile& f, const struct stat& st) {
  return f.exists && f.device == st.st_dev && f.inode == st.st_ino && f.size == st.st_size &&
         f.mtime.tv_sec == st.st_mtim.tv_sec && f.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// Caller holds gMutex. A missing or unreadable file reads as empty.
ProfileFile& Load(const std::string& path) {
  ProfileFile& f = gCache[path];
  struct stat st;
  bool there = stat(path.c_str(), &st) == 0;
  if (!there || !S_ISREG(st.st_mode)) {
    bool missing = !there && (errno == ENOENT || errno == ENOTDIR);
    f = ProfileFile{};
    f.unreadable = !missing;
    return f;
  }
  if (SameIdentity(f, st)) return f;
  std::string data;
  f = ProfileFile{};
  if (!ReadWhole(path, data)) {
    f.unreadable = true;
    return f;
  }
  RecordIdentity(f, st);
  f.lines = SplitLines(data);
  IndexLines(f);
  return f;
}

const Section* FindSection(const ProfileFile& f, std::string_view name) {
  auto it = f.sectionIndex.find(Folded(Trim(name)));
  return it == f.sectionIndex.end() ? nullptr : &f.sections[it->second];
}

std::optional<std::string_view> FindValue(const ProfileFile& f, const char* section, const char* key) {
  const Section* s = FindSection(f, section);
  if (!s) return std::nullopt;
  auto it = s->keys.find(Folded(Trim(key)));
  if (it == s->keys.end()) return std::nullopt;
  return ParseLine(f.lines[it->second].text).value;
}

// A value written between matching quotes is read without them.
std::string_view StripQuotes(std::string_view v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
  return v;
}

int CopyValue(std::string_view value, char* buffer, int size) {
  size_t n = std::min(value.size(), size_t(size - 1));
  memcpy(buffer, value.data(), n);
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
    if (f.sectionIndex.at(Folded(f.sections[i].name)) == i) names.push_back(f.sections[i].name);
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

std::string Serialize(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) {
    out += line.text;
    out += line.end;
  }
  return out;
}

// A symbolic link to a profile is written through to its target, not replaced.
bool ReplaceFile(const std::string& path, const std::string& data, struct stat& written) {
  AtomicFileWriter writer(path, {.scratchPrefix = ".zelpini.", .throughLink = true});
  return writer.Write(data) && writer.Commit(&written);
}

void EnsureLastLineEnded(std::vector<Line>& lines) {
  if (!lines.empty() && lines.back().end.empty()) lines.back().end = kNewLine;
}

// Keeps the line's own spelling of the key and the spacing around "=".
std::string ReplacedKeyLine(const std::string& text, std::string_view value) {
  size_t eq = text.find('=');
  if (eq == std::string::npos) {
    std::string_view name = Trim(text);
    return text.substr(0, size_t(name.data() - text.data()) + name.size()) + "=" + std::string(value);
  }
  size_t valueStart = eq + 1;
  while (valueStart < text.size() && IsBlank(text[valueStart])) ++valueStart;
  return text.substr(0, valueStart) + std::string(value);
}

// A new section goes at the end of the file, after a blank line.
void AppendSectionHeader(ProfileFile& f, std::string_view section) {
  EnsureLastLineEnded(f.lines);
  if (!f.lines.empty() && !Trim(f.lines.back().text).empty()) f.lines.push_back({"", std::string(kNewLine)});
  f.lines.push_back({"[" + std::string(section) + "]", std::string(kNewLine)});
}

// Values stay on their line: a line break in one cannot start another key.
std::string_view FirstLine(std::string_view value) { return value.substr(0, value.find_first_of("\r\n")); }

// False when the file already holds exactly this line: nothing to write.
bool SetKey(ProfileFile& f, std::string_view section, std::string_view key, std::string_view value) {
  const Section* s = FindSection(f, section);
  std::string line = std::string(key) + "=" + std::string(value);
  if (!s) {
    AppendSectionHeader(f, section);
    f.lines.push_back({line, std::string(kNewLine)});
    return true;
  }
  auto it = s->keys.find(Folded(key));
  if (it != s->keys.end()) {
    std::string replaced = ReplacedKeyLine(f.lines[it->second].text, value);
    if (replaced == f.lines[it->second].text) return false;
    f.lines[it->second].text = std::move(replaced);
    return true;
  }
  size_t after = s->header;
  for (size_t i = s->header + 1; i < s->end; ++i)
    if (!Trim(f.lines[i].text).empty()) after = i;
  if (f.lines[after].end.empty()) f.lines[after].end = kNewLine;
  f.lines.insert(f.lines.begin() + long(after + 1), Line{line, std::string(kNewLine)});
  return true;
}

// False when there was no such key.
bool DeleteKey(ProfileFile& f, std::string_view section, std::string_view key) {
  const Section* s = FindSection(f, section);
  if (!s) return false;
  std::string folded = Folded(key);
  bool deleted = false;
  for (size_t i = s->end; i-- > s->header + 1;) {
    ParsedLine p = ParseLine(f.lines[i].text);
    if (p.kind == ParsedLine::kKey && Folded(p.name) == folded) {
      f.lines.erase(f.lines.begin() + long(i));
      deleted = true;
    }
  }
  return deleted;
}

// Every section of that name goes, so that no later duplicate shows through.
// False when there was no such section.
bool DeleteSection(ProfileFile& f, std::string_view section) {
  std::string folded = Folded(section);
  bool deleted = false;
  for (size_t n = f.sections.size(); n-- > 0;) {
    const Section& s = f.sections[n];
    if (Folded(s.name) != folded) continue;
    f.lines.erase(f.lines.begin() + long(s.header), f.lines.begin() + long(s.end));
    deleted = true;
  }
  return deleted;
}

// Names that would change the file's structure when written are refused.
bool ValidSectionName(std::string_view s) { return s.find_first_of("\r\n]") == std::string_view::npos; }

bool ValidKeyName(std::string_view k) {
  return !k.empty() && k.find_first_of("\r\n=") == std::string_view::npos && k[0] != ';' && k[0] != '[';
}

bool Commit(const std::string& path, ProfileFile& f) {
  struct stat written;
  if (!ReplaceFile(path, Serialize(f.lines), written)) {
    gCache.erase(path);  // reread what is really on disk
    return false;
  }
  IndexLines(f);
  RecordIdentity(f, written);
  return true;
}

}  // namespace

std::string ResolveProfilePath(const char* file) {
  std::string_view name = (file && *file) ? file : "WIN.INI";
  if (name.find_first_of("\\/:") == std::string_view::npos)
    return DosToHostPath(GetWindowsDirectory() + "\\" + std::string(name));
  return DosToHostPath(name);
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* file) {
  if (!buffer || size <= 0) return 0;
  std::string path = ResolveProfilePath(file);
  std::lock_guard lock(gMutex);
  static const ProfileFile kEmpty;
  const ProfileFile& f = path.empty() ? kEmpty : Load(path);
  if (!section) return CopyList(SectionNames(f), buffer, size);
  if (!key) return CopyList(KeyNames(f, section), buffer, size);
  auto value = FindValue(f, section, key);
  return CopyValue(value ? StripQuotes(*value) : DefaultOf(defaultValue), buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
  if (!section || !key) return defaultValue;
  std::string path = ResolveProfilePath(file);
  if (path.empty()) return defaultValue;
  std::lock_guard lock(gMutex);
  auto value = FindValue(Load(path), section, key);
  if (!value) return defaultValue;
  std::string_view v = StripQuotes(*value);
  bool negative = !v.empty() && v[0] == '-';
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) v.remove_prefix(1);
  long long n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') break;
    n = std::min<long long>(n * 10 + (c - '0'), 1LL << 32);
  }
  n = negative ? -n : n;
  return int(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  if (!section) return !key && !value;  // all three null only asks to flush: nothing is buffered
  std::string_view sectionName = Trim(section);
  if (!ValidSectionName(sectionName) || (key && !ValidKeyName(Trim(key)))) return false;
  std::string path = ResolveProfilePath(file);
  if (path.empty()) return false;
  std::lock_guard lock(gMutex);
  ProfileFile& f = Load(path);
  if (f.unreadable) return false;
  bool changed;
  if (!key || !value) {
    if (!f.exists) return true;
    changed = !key ? DeleteSection(f, sectionName) : DeleteKey(f, sectionName, Trim(key));
  } else {
    changed = SetKey(f, sectionName, Trim(key), FirstLine(value));
  }
  // A write that changes nothing leaves the file alone (window positions are saved on every move).
  return !changed || Commit(path, f);
}

bool ReplacePrivateProfileSection(const char* section,
                                  const std::vector<std::pair<std::string, std::string>>& keys,
                                  const char* file) {
  if (!section) return false;
  std::string_view sectionName = Trim(section);
  if (!ValidSectionName(sectionName)) return false;
  for (const auto& [key, value] : keys)
    if (!ValidKeyName(Trim(key))) return false;
  std::string path = ResolveProfilePath(file);
  if (path.empty()) return false;
  std::lock_guard lock(gMutex);
  ProfileFile& f = Load(path);
  if (f.unreadable) return false;
  if (keys.empty() && !f.exists) return true;
  DeleteSection(f, sectionName);
  if (!keys.empty()) {
    AppendSectionHeader(f, sectionName);
    std::unordered_map<std::string, size_t> written;  // a key given twice keeps its first place
    for (const auto& [key, value] : keys) {
      std::string_view name = Trim(key);
      std::string line = std::string(name) + "=" + std::string(FirstLine(value));
      auto [it, added] = written.emplace(Folded(name), f.lines.size());
      if (added)
        f.lines.push_back({std::move(line), std::string(kNewLine)});
      else
        f.lines[it->second].text = std::move(line);
    }
  }
  return Commit(path, f);
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
  return GetPrivateProfileString(section, key, defaultValue, buffer, size, "WIN.INI");
}

int GetProfileInt(const char* section, const char* key, int defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, "WIN.INI");
}

bool WriteProfileString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, "WIN.INI");
}

}  // namespace zelp
