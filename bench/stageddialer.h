// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// StagedDialer: a private copy of the dialer for benchmarks that start it as a process. The
// dialer keeps its settings next to itself, so the copy (with its plugins and help file) lives
// in a directory of the bench's own, and Configure() gives it what a dialer in use has: a settings
// file whose modem is set up (a never-configured dialer opens Modem Settings at start-up) and a
// phone list of five names (without one, each start searches the directories of PATH for an old
// list to convert).
#pragma once

#include <filesystem>
#include <fstream>

namespace zelp::bench {

class StagedDialer {
 public:
  // Copies the dialer from, the directory of the bench programs, to directory to.
  StagedDialer(const std::filesystem::path& from, const std::filesystem::path& to) : dir_(to) {
    std::filesystem::create_directories(to);
    for (const char* name :
         {"zelpdial", "ZELPX.DLL", "ZELPPHONE.DLL", "ZELPSIP.DLL", "ZELPDIAL.HLP"})
      if (std::filesystem::exists(from / name))
        std::filesystem::copy_file(from / name, to / name,
                                   std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::path Program() const { return dir_ / "zelpdial"; }
  bool Ok() const { return std::filesystem::exists(Program()); }

  // A fresh settings file (the modem on COM1, nothing else) and phone list: the five names, or
  // as many entries as asked for.
  void Configure(long entries = 0) const {
    std::ofstream(dir_ / "ZELPDIAL.INI", std::ios::binary | std::ios::trunc)
        << "[Modem Settings]\r\nPort=1\r\n";
    std::ofstream list(dir_ / "ZELPDIAL.CSV", std::ios::binary | std::ios::trunc);
    if (entries == 0) {
      list
          << "Ada,555-0101\r\nBrian,555-0102\r\nDennis,555-0103\r\nGrace,555-0104\r\nKen,555-0105\r\n";
      return;
    }
    for (long i = 0; i < entries; ++i)
      list << "Caller " << i << ",555-" << (1000 + i % 9000) << "\r\n";
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace zelp::bench
