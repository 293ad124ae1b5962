// Line-by-line rewriting of AUTOEXEC.BAT and CONFIG.SYS.
#include "installer/engine/startupfilerewrite.h"

#include <unistd.h>

#include "installer/engine/dosfile.h"
#include "platform/dospath.h"

namespace zelp::installer {

bool ReadTextLine(std::FILE* file, std::string& line) {
  line.clear();
  if (!file) return false;
  int c;
  bool any = false;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') return true;
    if (c != '\r') line += char(c);
  }
  return any && !std::ferror(file);
}

bool CreateTextFile(const std::string& dosPath, const std::string& text) {
  std::string host = DosToHostPath(dosPath);
  std::FILE* out = host.empty() ? nullptr : std::fopen(host.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  ok = (std::fflush(out) == 0) && ok && fsync(fileno(out)) == 0;
  ok = (std::fclose(out) == 0) && ok;
  if (!ok) unlink(host.c_str());
  return ok;
}

StartupFileRewrite::~StartupFileRewrite() {
  if (in_ || out_) Finish();
}

bool StartupFileRewrite::Begin() {
  DeleteDosFile(pair_.backup);
  if (!RenameDosFile(pair_.file, pair_.backup)) return false;
  std::string backupHost = DosToHostPath(pair_.backup);
  std::string fileHost = DosToHostPath(pair_.file);
  in_ = std::fopen(backupHost.c_str(), "rb");
  out_ = fileHost.empty() ? nullptr : std::fopen(fileHost.c_str(), "wbx");
  if (in_ && out_) return true;
  Restore();
  return false;
}

void StartupFileRewrite::WriteLine(const std::string& line) {
  if (!out_ || failed_) return;
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fputs("\r\n", out_) < 0)
    failed_ = true;
}

bool StartupFileRewrite::Finish() {
  if (in_) std::fclose(in_);
  in_ = nullptr;
  if (out_) {
    if (std::fflush(out_) != 0 || fsync(fileno(out_)) != 0) failed_ = true;
    if (std::fclose(out_) != 0) failed_ = true;
    out_ = nullptr;
  }
  if (!failed_) return true;
  Restore();
  return false;
}

void StartupFileRewrite::Restore() {
  if (in_) std::fclose(in_);
  if (out_) std::fclose(out_);
  in_ = out_ = nullptr;
  DeleteDosFile(pair_.file);
  RenameDosFile(pair_.backup, pair_.file);
}

void StartupFileRewrite::DeleteBackup() { DeleteDosFile(pair_.backup); }

}  // namespace zelp::installer
