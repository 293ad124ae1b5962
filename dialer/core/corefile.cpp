// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Buffered text files of the core services. Reads go through stdio's buffer; a file opened for
// writing goes through the platform's atomic writer, committed on close unless a write failed:
// then the old file stays as it was. A file that is a symbolic link is replaced at the link's
// target, so the link stays. The scratch file is locked while it is written: one that no
// process holds is left over from a writer that was killed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "dialer/core/core.h"
#include "platform/atomicfile.h"
#include "platform/dospath.h"

namespace zelp {
namespace {

constexpr std::string_view kScratchMark = ".zelp-";  // the atomic writer's scratch name
constexpr size_t kScratchUniqueLength = 6;           // the XXXXXX of mkstemp

// base + ".zelp-" + the six letters and digits mkstemp puts in.
bool IsScratchOf(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + kScratchMark.size() + kScratchUniqueLength ||
      entry.substr(0, base.size()) != base ||
      entry.substr(base.size(), kScratchMark.size()) != kScratchMark)
    return false;
  for (char ch : entry.substr(base.size() + kScratchMark.size()))
    if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
  return true;
}

}  // namespace

struct CoreStream {
  FILE* file = nullptr;
  bool writing = false;
  bool atEnd = false;
  bool error = false;
  bool writeFailed = false;  // survives CoreFileClearStatus: decides whether close commits
  std::unique_ptr<AtomicFileWriter> writer;  // the file being written, through `file`'s buffer
};

CoreStream* CoreFileOpen(const char* path, int, int mode) {
  if (!path || !*path) return nullptr;
  std::string host = DosToHostPath(path);
  if (host.empty()) return nullptr;
  auto* stream = new CoreStream;
  if (mode == kCoreFileRead) {
    stream->file = std::fopen(host.c_str(), "rb");
  } else if (mode == kCoreFileCreate) {
    stream->writing = true;
    AtomicWriteOptions options;
    options.throughLink = true;
    stream->writer = std::make_unique<AtomicFileWriter>(host, options);
    // Held until the scratch file is committed or gone: it is not a killed writer's.
    if (stream->writer->IsOpen()) flock(stream->writer->Descriptor(), LOCK_EX);
    // The buffer writes to a descriptor of its own, so that closing it leaves the writer's.
    int fd = stream->writer->IsOpen() ? fcntl(stream->writer->Descriptor(), F_DUPFD_CLOEXEC, 0)
                                      : -1;
    if (fd >= 0) {
      stream->file = fdopen(fd, "wb");
      if (!stream->file) close(fd);
    }
  }
  if (!stream->file) {
    delete stream;
    return nullptr;
  }
  return stream;
}

int CoreFileReadLine(CoreStream* stream, char* buffer, int capacity) {
  if (!stream || !buffer || capacity < 0) return 0;
  std::memset(buffer, 0, static_cast<size_t>(capacity) + 1);
  if (stream->writing) {
    stream->error = true;
    return 0;
  }
  int count = 0;
  while (count < capacity) {
    int c = getc_unlocked(stream->file);  // a stream belongs to one caller at a time
    if (c == EOF) {
      if (std::ferror(stream->file)) stream->error = true;
      // A last line without its line end still counts; the end shows on the next read.
      if (count == 0) stream->atEnd = true;
      break;
    }
    buffer[count++] = static_cast<char>(c);
    if (c == '\n') break;
    if (c == '\r') {
      // A CR alone ends the line as well; the LF of a CR LF belongs to it.
      int next = std::getc(stream->file);
      if (next == '\n' && count < capacity) buffer[count++] = '\n';
      else if (next != EOF) std::ungetc(next, stream->file);
      break;
    }
  }
  return count;
}

int CoreFileGetChar(CoreStream* stream) {
  if (!stream || stream->writing) return -1;
  int c = std::getc(stream->file);
  if (c == EOF) {
    if (std::ferror(stream->file)) stream->error = true;
    stream->atEnd = true;
    return -1;
  }
  return c;
}

int CoreFileWrite(CoreStream* stream, const char* text) {
  if (!stream || !text || !stream->writing) return 0;
  size_t length = std::strlen(text);
  size_t written = std::fwrite(text, 1, length, stream->file);
  if (written != length) stream->error = stream->writeFailed = true;
  return static_cast<int>(written);
}

bool CoreFileAtEnd(const CoreStream* stream) { return !stream || stream->atEnd; }
bool CoreFileHasError(const CoreStream* stream) { return !stream || stream->error; }

void CoreFileClearStatus(CoreStream* stream) {
  if (!stream) return;
  stream->atEnd = false;
  stream->error = false;
  std::clearerr(stream->file);
}

bool CoreFileClose(CoreStream* stream, int) {
  if (!stream) return false;
  bool ok = true;
  if (stream->writing) {
    ok = !stream->writeFailed && std::fflush(stream->file) == 0;
    ok = std::fclose(stream->file) == 0 && ok;
    ok = ok && stream->writer->Commit();  // otherwise the writer's end leaves the old file
  } else {
    std::fclose(stream->file);
  }
  delete stream;
  return ok;
}

int CoreFileRemoveStaleTemporaries(const char* path) {
  if (!path || !*path) return 0;
  std::string host = DosToHostPath(path);
  if (host.empty()) return 0;
  const std::string target = WriteTargetThroughLink(host);
  const size_t slash = target.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "."
                                                     : (slash == 0 ? "/" : target.substr(0, slash));
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* listing = fdopendir(dirFd);
  if (!listing) {
    close(dirFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = readdir(listing)) {
    if (!IsScratchOf(entry->d_name, base)) continue;
    // Only a regular file of this user that no writer holds locked; never through a link.
    int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened;
    struct stat named;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
        unlinkat(dirFd, entry->d_name, 0) == 0)
      ++removed;
    close(fd);
  }
  closedir(listing);
  return removed;
}

}  // namespace zelp
