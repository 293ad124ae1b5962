// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// zelpdde's command line as a user types it: each mistake is named for what it is, before the
// bus is touched, and a number is read as written (a leading zero is no octal).
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Case {
  QStringList arguments;
  int exitCode;
  const char* says;  // in what zelpdde writes to standard error
};

struct Answer {
  int code = -1;
  std::string err;
};

Answer RunZelpdde(const QStringList& arguments, bool withBus) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!withBus) environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  process.setProcessEnvironment(environment);
  process.start(ZELPDDE_PATH, arguments);
  Answer answer;
  if (!process.waitForFinished(15000)) return answer;
  if (process.exitStatus() == QProcess::NormalExit) answer.code = process.exitCode();
  answer.err = process.readAllStandardError().toStdString();
  return answer;
}

// On the test's own bus, where no program serves NOSUCHAPP: a sound post gets as far as that.
TEST(ZelpddeCommandLine, EachMistakeIsNamedForWhatItIs) {
  const Case cases[] = {
      {{"post", "NOSUCHAPP", ""}, 2, "post needs a MESSAGE"},
      {{"post", "", "5121"}, 2, "post needs the APPLICATION"},
      {{"execute", "", "DIAL", "[X]"}, 2, "not empty"},
      {{"post", "NOSUCHAPP", "50000"}, 2, "must be below 49152"},
      {{"post", "NOSUCHAPP", "5121", "x"}, 2, "WPARAM must be a number"},
      {{"post", "NOSUCHAPP", "5121", "1", "2x"}, 2, "LPARAM must be a number"},
      {{"post", "NOSUCHAPP", "08"}, 3, "NOSUCHAPP is not running"},
      {{"post", "NOSUCHAPP", "5121", "09"}, 3, "NOSUCHAPP is not running"},
      {{"post", "NOSUCHAPP", "5121", "0x10", "-08"}, 3, "NOSUCHAPP is not running"},
      {{"post", "NOSUCHAPP", "MSGZELPDIAL"}, 3, "NOSUCHAPP is not running"},
      {{"post", "NOSUCHAPP", QString(300, 'x')}, 2, "The message name is too long."},
  };
  for (const Case& c : cases) {
    Answer answer = RunZelpdde(c.arguments, true);
    EXPECT_EQ(answer.code, c.exitCode) << c.arguments.join(' ').toStdString() << ": " << answer.err;
    EXPECT_NE(answer.err.find(c.says), std::string::npos)
        << c.arguments.join(' ').toStdString() << ": " << answer.err;
  }
}

// Without a bus, a wrong command line still says what is wrong with it, not that the bus is gone.
TEST(ZelpddeCommandLine, AWrongCommandLineIsNamedEvenWithoutABus) {
  for (const Case& c : {Case{{"post", "ZELPDIAL", "5121", "x"}, 2, "WPARAM must be a number"},
                        Case{{"post", "ZELPDIAL", ""}, 2, "post needs a MESSAGE"},
                        Case{{"dial", "555-1234"}, 4, "session bus"}}) {
    Answer answer = RunZelpdde(c.arguments, false);
    EXPECT_EQ(answer.code, c.exitCode) << c.arguments.join(' ').toStdString() << ": " << answer.err;
    EXPECT_NE(answer.err.find(c.says), std::string::npos)
        << c.arguments.join(' ').toStdString() << ": " << answer.err;
  }
}

}  // namespace
