// The status window under a real window manager (openbox on the test command's X server): an
// install shows it from the install dialog, which is modal, and the user must see its progress,
// so it comes up over that dialog.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/statuswindow.h"
#include "platform/testing/openbox.h"
#include "platform/testing/waitfor.h"

namespace zelp::installer {
namespace {

// Waits with the event loop blocking between looks, as a running program's does: only then does
// the X connection send what the windows asked for.
bool Settle(const std::function<bool()>& done, int ms = 10000) {
  for (int waited = 0; waited < ms && !done(); waited += 50) {
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

QString Xprop(const QStringList& arguments) {
  QProcess xprop;
  xprop.start("xprop", arguments);
  testing::WaitForEnd(xprop);
  return QString::fromLatin1(xprop.readAllStandardOutput());
}

// The managed windows from bottom to top, as the window manager stacks them.
QStringList Stacking() {
  QStringList ids;
  const QString out = Xprop({"-root", "_NET_CLIENT_LIST_STACKING"});
  for (const QString& word : out.section('#', 1).split(',', Qt::SkipEmptyParts))
    ids << QString::number(word.trimmed().toULongLong(nullptr, 0));
  return ids;
}

int Place(const QStringList& stacking, QWidget* window) {
  return int(stacking.indexOf(QString::number(window->winId())));
}

bool Managed(QWidget* window) {
  return Xprop({"-id", QString::number(window->winId()), "WM_STATE"}).contains("Normal");
}

TEST(StatusWindowStacking, TheStatusWindowComesUpOverTheModalInstallDialog) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X";
  RegisterInstallerStrings();
  RegisterInstallerDialogs();
  QProcess manager;
  const QString problem = testing::StartOpenbox(manager, QProcessEnvironment::systemEnvironment());
  if (problem.endsWith("is not installed")) GTEST_SKIP() << problem.toStdString();
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

  // The installer's background window, the status window it owns, and the install dialog over
  // it, modal as the install type step runs it.
  QWidget installer;
  installer.setWindowTitle("installer");
  installer.resize(640, 480);
  installer.show();
  ASSERT_TRUE(Settle([&] { return Managed(&installer); }));
  StatusWindow status(&installer);
  QDialog install(&installer);
  install.setWindowTitle("install");
  install.resize(300, 200);
  bool shown = false;
  QStringList stacking;
  QTimer::singleShot(0, &install, [&] {
    if (Settle([&] { return Managed(&install); })) {
      status.ShowStatus();  // Install chosen: the run begins
      shown = Settle([&] { return Managed(&status); });
      // The run asks its questions in task-modal message boxes (the load question has no
      // owner: it goes over the active window, the dialog, which the window manager raises).
      QMessageBox question(QMessageBox::Question, "question", "Load it?", QMessageBox::Yes);
      question.setWindowModality(Qt::ApplicationModal);
      question.show();
      Settle([&] { return Managed(&question); });
      Settle([] { return false; }, 300);
      stacking = Stacking();
      question.hide();
      status.HideStatus();
    }
    install.accept();
  });
  install.exec();
  ASSERT_TRUE(shown) << "the status window was not shown";
  EXPECT_GT(Place(stacking, &status), Place(stacking, &install))
      << "the status window is below the install dialog: " << stacking.join(' ').toStdString();
  manager.terminate();
  if (!manager.waitForFinished(5000)) manager.kill();
}

}  // namespace
}  // namespace zelp::installer
