// zelpdial: the ZELP Dialer program.
#include <QApplication>

#include "dialer/app/dialerapp.h"
#include "dialer/app/terminationsignals.h"
#include "dialer/app/userprogramdirectory.h"
#include "platform/desktop/classiclook.h"
#include "platform/module.h"

#include <string>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("zelpdial");
  // No display name: Qt would append it to every caption the window manager shows.
  QApplication::setDesktopFileName("zelpdial");
  zelp::ApplyClassicLook(application);
  // An installed copy keeps the user's files in the user's own drive tree.
  if (const std::string program = zelp::ChooseProgramFile(); program != zelp::GetModuleFileName())
    zelp::OverrideModuleFileName(program);

  zelp::ADialerApp dialer;
  zelp::TerminationSignals endOnSignal([](int) { zelp::EndDialerOnSignal(); });
  if (!dialer.StartUp()) {
    dialer.ShutDown();
    return 0;
  }
  if (!zelp::DialerEndedBySignal()) QApplication::exec();
  return dialer.ShutDown();
}
