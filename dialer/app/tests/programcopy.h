// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture part: a copy of the real zelpdial as installed, in C:\ZELP of a ZELP root of its
// own, with the files it reads and writes beside it, and the environment to start it in.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace zelp {

class ProgramCopy {
 public:
  ProgramCopy()
      : valid_(root_.isValid() && QDir(root_.path()).mkpath("drive_c/ZELP") &&
               QFile::copy(ZELPDIAL_PATH, Program())) {}

  bool Valid() const { return valid_; }
  QString Root() const { return root_.path(); }
  // The program's directory, with its slash.
  QString Dir() const { return root_.path() + "/drive_c/ZELP/"; }
  QString Program() const { return Dir() + "zelpdial"; }

  bool Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Dir() + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  }
  QByteArray Read(const QString& name) const {
    QFile file(Dir() + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // This process's environment with the copy's root, and a runtime directory of its own (Qt
  // warns on stderr without one).
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZELP_ROOT", root_.path());
    environment.insert("XDG_RUNTIME_DIR", root_.path());
    return environment;
  }

 private:
  QTemporaryDir root_;
  bool valid_;
};

}  // namespace zelp
