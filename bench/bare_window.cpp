// bench_bare_window: the baseline of bench_startup, an empty main window of the same toolkit and
// nothing else (no settings, no bus, no resources), shown the way the dialer shows its own.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare Window"));
  window.resize(300, 200);
  window.show();
  return app.exec();
}
