// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/elfsection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace zelp {
namespace {

// Reads exactly size bytes at offset, or fails; the file's length bounds every read.
class FileReader {
 public:
  // Only a regular file is kept open, as its st_size is the bound for Read. Otherwise fd_ ends up
  // as -1 and ok() is false.
  explicit FileReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
      size_ = uint64_t(st.st_size);
    } else if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FileReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool ok() const { return fd_ >= 0; }
  bool Read(uint64_t offset, uint64_t size, void* out) const {
    // Comparing with size_ - offset avoids the overflow that offset + size could have. With a
    // size_ of 100, offset 90 and size 20 fail because 20 > 10.
    if (offset > size_ || size > size_ - offset) return false;
    auto* p = static_cast<unsigned char*>(out);
    while (size > 0) {
      // pread may return fewer bytes than asked, hence the loop. A result of 0 means the file has
      // become shorter since it was opened, and the read fails.
      ssize_t n = ::pread(fd_, p, size, off_t(offset));
      if (n <= 0) return false;
      p += n;
      offset += uint64_t(n);
      size -= uint64_t(n);
    }
    return true;
  }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// Field access in the file's byte order.
struct ElfLayout {
  bool is64 = false;
  bool bigEndian = false;

  // The bytes 01 02 give 0x0201 in little-endian order and 0x0102 in big-endian. At most 8 bytes
  // fit the result.
  uint64_t Get(const unsigned char* p, int bytes) const {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
      int shift = bigEndian ? (bytes - 1 - i) * 8 : i * 8;
      v |= uint64_t(p[i]) << shift;
    }
    return v;
  }
  // An address-sized field: 8 bytes in ELF64, 4 in ELF32.
  int Word() const { return is64 ? 8 : 4; }
};

struct SectionHeader {
  uint32_t name = 0;
  uint32_t type = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
  uint32_t link = 0;
};

// A section of this type takes up no space in the file, so its offset and size describe nothing
// that can be read.
constexpr uint32_t kShtNobits = 8;
constexpr uint16_t kShnXindex = 0xFFFF;

SectionHeader DecodeSectionHeader(const ElfLayout& l, const unsigned char* p) {
  SectionHeader h;
  h.name = uint32_t(l.Get(p, 4));
  h.type = uint32_t(l.Get(p + 4, 4));
  int w = l.Word();
  // name, type, flags(w), addr(w), offset(w), size(w), link(4)
  h.offset = l.Get(p + 8 + 2 * w, w);
  h.size = l.Get(p + 8 + 3 * w, w);
  h.link = uint32_t(l.Get(p + 8 + 4 * w, 4));
  return h;
}

struct ElfTables {
  ElfLayout layout;
  uint64_t shoff = 0;
  uint64_t shentsize = 0;
  uint64_t shnum = 0;
  uint64_t shstrndx = 0;
};

bool ReadSectionHeader(const FileReader& f, const ElfTables& t, uint64_t index,
                       SectionHeader& out) {
  // Large enough only because ReadTables refuses any shentsize above 64 before the first call.
  unsigned char buf[64];
  // A count of 0 means it is not known yet: ReadTables then has to fetch entry 0 to learn it.
  if (index >= t.shnum && t.shnum != 0) return false;
  if (!f.Read(t.shoff + index * t.shentsize, t.shentsize, buf)) return false;
  out = DecodeSectionHeader(t.layout, buf);
  return true;
}

// Decodes the ELF header; ElfSectionStatus::Found means the tables are usable.
ElfSectionStatus ReadTables(const FileReader& f, ElfTables& t) {
  unsigned char id[64] = {};
  // A file too short for these 16 bytes is NotElf, while one that has the magic but ends within
  // the header is Damaged.
  if (!f.Read(0, 16, id) || std::memcmp(id,
                                        "\x7f"
                                        "ELF",
                                        4) != 0)
    return ElfSectionStatus::NotElf;
  if ((id[4] != 1 && id[4] != 2) || (id[5] != 1 && id[5] != 2)) return ElfSectionStatus::Damaged;
  t.layout.is64 = id[4] == 2;
  t.layout.bigEndian = id[5] == 2;
  uint64_t headerSize = t.layout.is64 ? 64 : 52;
  if (!f.Read(0, headerSize, id)) return ElfSectionStatus::Damaged;
  const ElfLayout& l = t.layout;
  int w = l.Word();
  // ident(16) type(2) machine(2) version(4) entry(w) phoff(w) shoff(w) flags(4) ehsize(2)
  // phentsize(2) phnum(2) shentsize(2) shnum(2) shstrndx(2)
  const unsigned char* p = id + 24 + 2 * w;
  t.shoff = l.Get(p, w);
  // Skips shoff, flags, ehsize, phentsize and phnum, which puts p at byte 46 in ELF32 and 58 in
  // ELF64.
  p += w + 4 + 2 + 2 + 2;
  t.shentsize = l.Get(p, 2);
  t.shnum = l.Get(p + 2, 2);
  t.shstrndx = l.Get(p + 4, 2);
  uint64_t minEntry = t.layout.is64 ? 64 : 40;
  // This has to come before the first ReadSectionHeader call, which reads shentsize bytes into a
  // fixed buffer and decodes a full entry from it.
  if (t.shoff == 0 || t.shentsize < minEntry || t.shentsize > 64) return ElfSectionStatus::Damaged;
  if (t.shnum == 0 ||
      t.shstrndx == kShnXindex) {  // counts too large for the header live in entry 0
    SectionHeader first;
    if (!ReadSectionHeader(f, t, 0, first)) return ElfSectionStatus::Damaged;
    // Entry 0 carries the real count in its size field and the real name table index in its link
    // field. Each replaces the header's value only where that value is the escape.
    if (t.shnum == 0) t.shnum = first.size;
    if (t.shstrndx == kShnXindex) t.shstrndx = first.link;
  }
  // The limit of 1,048,576 entries bounds the search loop, whatever count the file claims.
  if (t.shnum == 0 || t.shnum > (1u << 20) || t.shstrndx >= t.shnum)
    return ElfSectionStatus::Damaged;
  return ElfSectionStatus::Found;
}

bool ReadContents(const FileReader& f, const SectionHeader& h, std::vector<unsigned char>& out) {
  // The size is checked before the resize, so a damaged header cannot ask for a huge allocation.
  if (h.type == kShtNobits || h.size > kMaxElfSectionBytes) return false;
  out.resize(h.size);
  return f.Read(h.offset, h.size, out.data());
}

}  // namespace

ElfSectionResult ReadElfSection(const std::string& hostPath, std::string_view sectionName) {
  ElfSectionResult result;
  FileReader f(hostPath);
  if (!f.ok()) return result;
  ElfTables t;
  result.status = ReadTables(f, t);
  if (result.status != ElfSectionStatus::Found) return result;

  SectionHeader strtab;
  std::vector<unsigned char> names;
  if (!ReadSectionHeader(f, t, t.shstrndx, strtab) || !ReadContents(f, strtab, names)) {
    result.status = ElfSectionStatus::Damaged;
    return result;
  }
  // Entry 0 is reserved and names no section.
  for (uint64_t i = 1; i < t.shnum; ++i) {
    SectionHeader h;
    if (!ReadSectionHeader(f, t, i, h)) {
      result.status = ElfSectionStatus::Damaged;
      return result;
    }
    // A name offset outside the name table rules out only this section; the search goes on.
    if (h.name >= names.size()) continue;
    const char* name = reinterpret_cast<const char*>(names.data()) + h.name;
    // The last name may lack its terminator, so strnlen stops at the table's end: with 20 bytes of
    // names and offset 15, it looks at 5 at most.
    if (std::string_view(name, strnlen(name, names.size() - h.name)) != sectionName) continue;
    result.status = ReadContents(f, h, result.contents) ? ElfSectionStatus::Found
                                                        : ElfSectionStatus::Damaged;
    // ReadContents resizes the vector before it reads, so a failed read would otherwise leave
    // partial bytes with the caller.
    if (result.status != ElfSectionStatus::Found) result.contents.clear();
    return result;
  }
  result.status = ElfSectionStatus::NoSection;
  return result;
}

}  // namespace zelp
