// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// "zelpdial --import FILE" where no dialer runs (the test's own bus has none): the real program
// on the X server opens the preview itself; Add adds, Cancel adds nothing, and either way the
// import has done what was asked (exit 0). A file it cannot read is said on stderr and in a box
// (exit 1). The keys go to its windows through xdotool.
#include <QProcess>

#include <string>

#include <gtest/gtest.h>

#include "dialer/app/tests/programcopy.h"
#include "platform/testing/waitfor.h"

namespace zelp {
namespace {

QString VisibleWindow(const QString& title) {
  QProcess search;
  search.start("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
  if (!search.waitForFinished(5000)) return {};
  return QString::fromUtf8(search.readAllStandardOutput()).section('\n', 0, 0).trimmed();
}

class ImportPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test)";
    ASSERT_TRUE(copy_.Valid());
    dir_ = copy_.Dir();
  }
  // Runs "zelpdial --import FILE", presses key in the window of that title once it shows;
  // the exit code (-1 when the window never showed or the program did not end).
  int ImportPressing(const QString& file, const QString& title, const QString& key,
                     std::string* errors) {
    QProcess program;
    QProcessEnvironment environment = copy_.Environment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.start(copy_.Program(), {"--import", file});
    EXPECT_TRUE(program.waitForStarted(5000));
    QString window;
    const bool shown = testing::WaitFor(
        [&] {
          window = VisibleWindow(title);
          return !window.isEmpty() || program.state() == QProcess::NotRunning;
        },
        15000);
    if (shown && !window.isEmpty())
      QProcess::execute("xdotool", {"windowfocus", "--sync", window, "key", key});
    const bool ended = testing::WaitFor([&] { return program.state() == QProcess::NotRunning; });
    if (!ended) program.kill();
    program.waitForFinished(5000);
    *errors = program.readAllStandardError().toStdString();
    EXPECT_FALSE(window.isEmpty()) << title.toStdString() << " never showed: " << *errors;
    return ended && !window.isEmpty() ? program.exitCode() : -1;
  }

  ProgramCopy copy_;
  QString dir_;
};

TEST_F(ImportPreviewTest, WithoutADialerThePreviewOpensInThisProgram) {
  ASSERT_TRUE(copy_.Write("ZELPDIAL.CSV", "Ann,1\r\n"));
  ASSERT_TRUE(copy_.Write("in.csv", "Name,Phone\r\nBob,555 1\r\n"));
  std::string errors;
  EXPECT_EQ(ImportPressing(dir_ + "in.csv", "Import Names", "Escape", &errors), 0) << errors;
  EXPECT_EQ(copy_.Read("ZELPDIAL.CSV"), "Ann,1\r\n") << "Cancel adds nothing";
  EXPECT_EQ(ImportPressing(dir_ + "in.csv", "Import Names", "Return", &errors), 0) << errors;
  EXPECT_EQ(copy_.Read("ZELPDIAL.CSV"), "Ann,1\r\nBob,555 1\r\n");

  EXPECT_EQ(ImportPressing(dir_ + "missing.vcf", "ZELP Dialer", "Return", &errors), 1);
  EXPECT_NE(errors.find("zelpdial: " + (dir_ + "missing.vcf").toStdString() +
                        " cannot be imported: No such file or directory."),
            std::string::npos)
      << errors;
  EXPECT_EQ(copy_.Read("ZELPDIAL.CSV"), "Ann,1\r\nBob,555 1\r\n");
}

}  // namespace
}  // namespace zelp
