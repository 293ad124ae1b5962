// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Rewriting a DOS start-up file line by line: the old file is kept as its backup, read back line
// by line, and the new text (CR LF line ends) replaces the file in one atomic rename at Finish.
// The file is never missing or cut, even if the installer is killed; a failed rewrite leaves
// the old file and no backup. Lines are kept whole whatever their length.
#pragma once

#include <cstdio>
#include <string>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// One line without its CR and LF; false at the end of the file (or on a read error).
bool ReadTextLine(std::FILE* file, std::string& line);

// Writes a file holding exactly the text; false (and no file left) when it cannot be written.
bool CreateTextFile(const std::string& dosPath, const std::string& text);

class StartupFileRewrite {
 public:
  // With keepBackup the backup already holds the user's own file from an earlier edit: it is
  // neither replaced nor deleted.
  explicit StartupFileRewrite(const StartupFilePair& pair, bool keepBackup = false)
      : pair_(pair), keepBackup_(keepBackup) {}
  ~StartupFileRewrite();
  StartupFileRewrite(const StartupFileRewrite&) = delete;
  StartupFileRewrite& operator=(const StartupFileRewrite&) = delete;

  // A fresh backup of the old file, which is open for reading; false with nothing changed.
  bool Begin();
  bool ReadLine(std::string& line) { return ReadTextLine(in_, line); }
  void WriteLine(const std::string& line);
  // True when the new file has replaced the old one; else the old file stays, without backup.
  bool Finish();
  void DeleteBackup();

 private:
  void Restore();
  StartupFilePair pair_;
  bool keepBackup_;
  std::FILE* in_ = nullptr;
  std::string text_;  // the new file, put in place whole by Finish
};

}  // namespace zelp::installer
