// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomicfile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zelp {
namespace {

// Builds the new contents in a scratch file and puts it in place by renaming. The constructor
// settles the target, creates the scratch file and sets its mode; Write appends, and Commit
// finishes. The first failure stays in error_ and makes later Write and Commit calls return false.
// Discard cleans up whatever fd_ and scratch_ still name.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/name" the cut would be empty, so the root is named outright.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string WriteTargetThroughLink(const std::string& hostPath) {
  char resolved[PATH_MAX];
  // A link that realpath cannot resolve, such as a dangling one, yields hostPath itself.
  struct stat st;
  if (lstat(hostPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
      realpath(hostPath.c_str(), resolved))
    return resolved;
  return hostPath;
}

AtomicFileWriter::AtomicFileWriter(const std::string& targetHostPath, AtomicWriteOptions options)
    : target_(options.throughLink ? WriteTargetThroughLink(targetHostPath) : targetHostPath) {
  if (target_.empty()) {
    Fail(ENOENT);
    return;
  }
  std::string dir = DirectoryOf(target_);
  std::string prefix = options.scratchPrefix;
  // Without a slash, npos + 1 wraps to 0 and the whole target is the name.
  if (prefix.empty()) prefix = target_.substr(target_.find_last_of('/') + 1) + ".zelp-";
  scratch_ = dir + "/" + prefix + "XXXXXX";
  fd_ = mkostemp(scratch_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    Fail(errno);
    // No file was made, so Discard must have no name to unlink.
    scratch_.clear();
    return;
  }
  struct stat old;
  mode_t mode = options.mode                       ? *options.mode
                : stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777)
                                                   : NewFileMode();
  // mkostemp creates the file with mode 0600; fchmod sets the wanted bits regardless of the umask.
  if (fchmod(fd_, mode) != 0) Fail(errno);
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Fail(int error) {
  // An error of 0 becomes EIO, because 0 in error_ means no failure.
  if (error_ == 0) error_ = error ? error : EIO;
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!scratch_.empty()) unlink(scratch_.c_str());
  scratch_.clear();
}

bool AtomicFileWriter::Write(std::string_view data) {
  if (fd_ < 0 || error_) return false;
  // write may take only part of the data, so the rest is offered again.
  while (!data.empty()) {
    ssize_t n = write(fd_, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : ENOSPC);
      return false;
    }
    data.remove_prefix(size_t(n));
  }
  return true;
}

bool AtomicFileWriter::Commit(struct stat* written) {
  if (fd_ < 0 || error_) {
    Discard();
    return false;
  }
  struct stat identity;
  if (fsync(fd_) != 0 || fstat(fd_, &identity) != 0) Fail(errno);
  if (close(fd_) != 0) Fail(errno);
  // Cleared even if close failed, so that Discard does not close the number again.
  fd_ = -1;
  if (error_) {
    Discard();
    return false;
  }
  if (std::rename(scratch_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    renameFailed_ = true;
    Discard();
    return false;
  }
  // The scratch name no longer exists; clearing it leaves the destructor nothing to remove.
  scratch_.clear();
  // The rename itself reaches the disk with the directory.
  int dirFd = open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  if (written) *written = identity;
  return true;
}

bool ReplaceFileAtomically(const std::string& hostPath, std::string_view data,
                           AtomicWriteOptions options) {
  AtomicFileWriter writer(hostPath, std::move(options));
  // A failed Write skips Commit, and the writer's destructor removes the scratch file.
  return writer.Write(data) && writer.Commit();
}

}  // namespace zelp
