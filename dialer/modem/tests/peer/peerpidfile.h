// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The iaxmodem peers this user's test processes have running: one pid file each in a private
// per-user directory, so that the next peer start ends any a test process killed outright left
// behind. A file names the modem and its owner by pid and start time, so a reused pid never
// matches, and only a process of this user running the recorded program and configuration is ended.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace zelp::testing {

struct ProcessStamp {
  pid_t pid = -1;
  unsigned long long started = 0;  // start time in clock ticks since boot, as /proc/PID/stat has it
  bool operator==(const ProcessStamp&) const = default;
};

// The whole text read from fd; "" when a read fails (a /proc file of a process that ended while
// it was read).
std::string DescriptorText(int fd);

// The stamp of a process that is running now; nullopt for one that has ended (or is a zombie).
std::optional<ProcessStamp> RunningProcess(pid_t pid);
// True when the process stamped has ended: its pid is gone, a zombie, or another process's now.
bool Ended(const ProcessStamp& stamp);
// Sends signal to the process stamped while it runs; false, sending nothing, once it has ended.
// The pid is held by a pidfd across the check, so a process that took the pid since is never hit.
bool SignalProcess(const ProcessStamp& stamp, int signal);

struct PeerRecord {
  ProcessStamp peer;   // the modem program
  ProcessStamp owner;  // the test process that started it
  std::string config;  // the configuration argument the modem was started with
};

// This user's directory of peer pid files: $XDG_RUNTIME_DIR/zelp-test-peers, else
// /tmp/zelp-test-peers-UID, made mode 0700. Empty, with problem set, when it is not a directory
// of this user's alone.
std::string PeerPidDirectory(std::string& problem);

// Writes the record as dir/<peer pid>.pid in one rename; the path, or empty when it failed.
std::string WritePeerRecord(const std::string& dir, const PeerRecord& record);
// The record in a pid file; nullopt for a file that is missing or not a whole record.
std::optional<PeerRecord> ReadPeerRecord(const std::string& path);

// Ends (SIGTERM, then SIGKILL after a bounded wait) the peers in dir whose owner has ended, when
// the process is still this user's, started at the recorded time and running program with the
// recorded configuration, and removes every pid file whose owner has ended. Returns how many
// processes it ended.
int SweepStrayPeers(const std::string& dir, const std::string& program);

}  // namespace zelp::testing
