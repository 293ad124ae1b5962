// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every program answers --help with its usage and --version with its release and licence, on
// standard output, with status 0 and nothing else done: no window (the test gives it no display,
// so a program that went on to open one aborts), no first run, no file written into its root.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Program {
  const char* path;
  const char* command;  // the name its version line starts with
};

const Program kPrograms[] = {
    {ZELPDIAL_PATH, "zelpdial"}, {ZELPHELP_PATH, "zelphelp"}, {ZELPNEWS_PATH, "zelpnews"},
    {ZELPDDE_PATH, "zelpdde"},   {PROGMAN_PATH, "progman"},   {INSTALL_PATH, "INSTALL"},
};

struct Answer {
  int code = -1;
  QString out, err;
};

Answer RunProgram(const QString& path, const QStringList& arguments, const QString& root) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  environment.insert("ZELP_ROOT", root);
  process.setProcessEnvironment(environment);
  process.start(path, arguments);
  Answer answer;
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished(2000);
    return answer;
  }
  if (process.exitStatus() == QProcess::NormalExit) answer.code = process.exitCode();
  answer.out = QString::fromUtf8(process.readAllStandardOutput());
  answer.err = QString::fromUtf8(process.readAllStandardError());
  return answer;
}

TEST(StandardOptions, EveryProgramAnswersHelpAndVersionAndDoesNothingElse) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.command);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Also after a link, as a launcher may put one first.
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"tel:555-1234", "--help"}}) {
      Answer help = RunProgram(program.path, arguments, root.path());
      EXPECT_EQ(help.code, 0) << arguments.join(' ').toStdString() << ": "
                              << help.err.toStdString();
      EXPECT_TRUE(help.out.startsWith("Usage: ", Qt::CaseInsensitive)) << help.out.toStdString();
      EXPECT_TRUE(help.out.contains("--version")) << help.out.toStdString();
      EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    }
    Answer version = RunProgram(program.path, {"--version"}, root.path());
    EXPECT_EQ(version.code, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(QString(program.command) + " ("))
        << version.out.toStdString();
    EXPECT_TRUE(version.out.contains("GPL-3.0-or-later")) << version.out.toStdString();
    EXPECT_TRUE(QDir(root.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << "the program set up its root";
  }
}

}  // namespace
