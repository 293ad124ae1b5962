// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AtomicFileWriter: a file replaced whole or not at all. What is written goes to a scratch file
// in the target's directory, which Commit syncs and renames over the target (then syncs the
// directory), so a reader or a crash sees the old file or the new one, never a cut one; a
// writer that ends without Commit, or fails, leaves the target as it was and no scratch file.
// The new file keeps the replaced file's own mode (a new file gets 0666 under the umask)
// unless the caller names a mode.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace zelp {

struct AtomicWriteOptions {
  // How the scratch file's name begins; "" for the target's name followed by ".zelp-".
  std::string scratchPrefix = {};
  // The new file's mode; unset for the replaced file's own.
  std::optional<mode_t> mode = {};
  // A target that is a symbolic link: true replaces the file it points to, false the link.
  bool throughLink = false;
};

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& targetHostPath, AtomicWriteOptions options = {});
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False when the scratch file could not be made (Error says why).
  bool IsOpen() const { return fd_ >= 0; }
  // The scratch file's descriptor, for a caller that writes through its own buffer.
  int Descriptor() const { return fd_; }
  // Appends; false (and nothing committed later) once a write fails.
  bool Write(std::string_view data);
  // Syncs and closes the scratch file and renames it over the target. written, when given,
  // receives the new file's identity taken before the rename, so that a later writer is never
  // mistaken for this one. False leaves the target unchanged; RenameFailed tells a failed
  // rename from a failed write.
  bool Commit(struct stat* written = nullptr);
  // The errno of the first failure, 0 when none.
  int Error() const { return error_; }
  bool RenameFailed() const { return renameFailed_; }
  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  std::string scratch_;
  int fd_ = -1;
  int error_ = 0;
  bool renameFailed_ = false;

  void Fail(int error);
  void Discard();
};

// Where a write through a link lands: the file a symbolic link points to, else path itself.
std::string WriteTargetThroughLink(const std::string& hostPath);

// One whole write of data over the host file; false leaves the old file as it was.
bool ReplaceFileAtomically(const std::string& hostPath, std::string_view data,
                           AtomicWriteOptions options = {});

}  // namespace zelp
