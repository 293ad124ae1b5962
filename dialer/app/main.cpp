// zelpdial: the ZELP Dialer program.
#include <QApplication>

#include "dialer/app/dialerapp.h"
#include "platform/desktop/classiclook.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("zelpdial");
  QApplication::setApplicationDisplayName("ZELP Dialer");
  QApplication::setDesktopFileName("zelpdial");
  zelp::ApplyClassicLook(application);

  zelp::ADialerApp dialer;
  if (!dialer.StartUp()) {
    dialer.ShutDown();
    return 0;
  }
  QApplication::exec();
  return dialer.ShutDown();
}
