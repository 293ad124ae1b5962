// Buffered text files of the core services. Reads go through stdio's buffer; a file opened for
// writing goes through the platform's atomic writer, committed on close unless a write failed:
// then the old file stays as it was.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dialer/core/core.h"
#include "platform/atomicfile.h"
#include "platform/dospath.h"

namespace zelp {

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
    stream->writer = std::make_unique<AtomicFileWriter>(host);
    // The buffer writes to a descriptor of its own, so that closing it leaves the writer's.
    int fd = stream->writer->IsOpen() ? fcntl(stream->writer->Descriptor(), F_DUPFD_CLOEXEC, 0) : -1;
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
    int c = std::getc(stream->file);
    if (c == EOF) {
      if (std::ferror(stream->file)) stream->error = true;
      // A last line without its line end still counts; the end shows on the next read.
      if (count == 0) stream->atEnd = true;
      break;
    }
    buffer[count++] = static_cast<char>(c);
    if (c == '\n') break;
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

void CoreFileClose(CoreStream* stream, int) {
  if (!stream) return;
  if (stream->writing) {
    bool ok = !stream->writeFailed && std::fflush(stream->file) == 0;
    ok = std::fclose(stream->file) == 0 && ok;
    if (ok) stream->writer->Commit();  // otherwise the writer's end leaves the old file
  } else {
    std::fclose(stream->file);
  }
  delete stream;
}

}  // namespace zelp
