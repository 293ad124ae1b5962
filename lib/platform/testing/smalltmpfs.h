// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A small tmpfs mounted on a directory for one test, to run out of disk space for real: Fill()
// takes every free byte, so the next write that needs a block fails with ENOSPC. Mounting needs
// the right to mount (root in a container); a test without it skips. Unmounted on destruction.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zelp::testing {

class SmallTmpfs {
 public:
  SmallTmpfs(const std::string& directory, int kilobytes) : directory_(directory) {
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    mounted_ = mount("tmpfs", directory_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) ==
               0;
  }
  ~SmallTmpfs() {
    if (mounted_) umount2(directory_.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool Mounted() const { return mounted_; }

  // Writes a filler file until the file system has no block left.
  void Fill() const {
    int fd =
        open((directory_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::vector<char> block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
  }

 private:
  std::string directory_;
  bool mounted_ = false;
};

}  // namespace zelp::testing
