// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Line-by-line rewriting of AUTOEXEC.BAT and CONFIG.SYS.
#include "installer/engine/startupfilerewrite.h"

#include <unistd.h>

#include <filesystem>

#include "installer/engine/dosfile.h"
#include "platform/atomicfile.h"
#include "platform/dospath.h"
#include "platform/openfile.h"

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
  return !host.empty() && ReplaceFileAtomically(host, text);
}

namespace {

// The rewritten file takes the name as the installer spells it, as a newly created file does:
// the old file is renamed to that spelling first (still whole), then replaced.
std::string RespelledHostPath(const std::string& dosPath, const std::string& host) {
  size_t cut = dosPath.find_last_of("\\/:");
  std::string name = dosPath.substr(cut == std::string::npos ? 0 : cut + 1);
  std::filesystem::path spelled = std::filesystem::path(host).parent_path() / name;
  if (name.empty() || spelled == host || rename(host.c_str(), spelled.c_str()) != 0) return host;
  return spelled.string();
}

}  // namespace

StartupFileRewrite::~StartupFileRewrite() {
  if (in_) Finish();
}

// The backup is a second name for the old file (a copy where links are refused), so the file
// itself stays in place until the new one is renamed over it.
bool StartupFileRewrite::Begin() {
  if (!keepBackup_) DeleteDosFile(pair_.backup);
  std::string fileHost = DosToHostPath(pair_.file);
  std::string backupHost = DosToHostPath(pair_.backup);
  if (fileHost.empty() || backupHost.empty() || !DosFileExists(pair_.file)) return false;
  std::error_code error;
  if (!keepBackup_ && link(fileHost.c_str(), backupHost.c_str()) != 0 &&
      !std::filesystem::copy_file(fileHost, backupHost, error))
    return false;
  in_ = std::fopen(fileHost.c_str(), "rb");
  text_.clear();
  if (in_) return true;
  Restore();
  return false;
}

void StartupFileRewrite::WriteLine(const std::string& line) {
  if (!in_) return;
  text_ += line;
  text_ += "\r\n";
}

bool StartupFileRewrite::Finish() {
  if (!in_) return false;
  std::fclose(in_);
  in_ = nullptr;
  std::string host = RespelledHostPath(pair_.file, DosToHostPath(pair_.file));
  if (ReplaceFileAtomically(host, text_)) return true;
  Restore();
  return false;
}

void StartupFileRewrite::Restore() {
  if (in_) std::fclose(in_);
  in_ = nullptr;
  text_.clear();
  if (!keepBackup_) DeleteDosFile(pair_.backup);
}

void StartupFileRewrite::DeleteBackup() {
  if (!keepBackup_) DeleteDosFile(pair_.backup);
}

}  // namespace zelp::installer
