// Rewriting a DOS start-up file line by line: the old file is moved to its backup, read back
// line by line and the new file written with CR LF line ends. If anything fails on the way the
// new file is removed and the backup moved back, so the start-up file is never lost or cut.
// Lines are kept whole whatever their length; a last line without a line end is still a line.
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
  explicit StartupFileRewrite(const StartupFilePair& pair) : pair_(pair) {}
  ~StartupFileRewrite();
  StartupFileRewrite(const StartupFileRewrite&) = delete;
  StartupFileRewrite& operator=(const StartupFileRewrite&) = delete;

  // Backup replaced by the old file, both files open; false with everything put back.
  bool Begin();
  bool ReadLine(std::string& line) { return ReadTextLine(in_, line); }
  void WriteLine(const std::string& line);
  // Closes both; true when the new file is whole, else the old file is back in place.
  bool Finish();
  void DeleteBackup();

 private:
  void Restore();
  StartupFilePair pair_;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  bool failed_ = false;
};

}  // namespace zelp::installer
