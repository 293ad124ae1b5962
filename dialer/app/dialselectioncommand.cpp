// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialselectioncommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelp {
namespace {

// A path as a shell reads it: quoted when it holds anything but plain path characters.
std::string ShellWord(const QString& path) {
  static const QString plain = QStringLiteral("/._-+");
  bool quote = false;
  for (QChar c : path) quote = quote || !(c.isLetterOrNumber() || plain.contains(c));
  if (!quote) return path.toStdString();
  QString quoted = path;
  quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
  return "'" + quoted.toStdString() + "'";
}

}  // namespace

std::string DialSelectionCommand() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("zelpdde");
  QString program = QStringLiteral("zelpdde");
  if (QFileInfo(beside).isExecutable()) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty() ||
        QFileInfo(found).canonicalFilePath() != QFileInfo(beside).canonicalFilePath())
      program = beside;
  }
  return ShellWord(program) + " dial-selection";
}

}  // namespace zelp
