// bench_bare_window: the baselines of bench_startup, an empty main window of the same toolkit and
// nothing else (no settings, no bus, no resources), shown the way the dialer shows its own.
// With --text it holds one line of text, so that the toolkit also loads its fonts, as any window
// that shows words must.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare Window"));
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
    window.setCentralWidget(new QLabel(QStringLiteral("Bare Window")));
  window.resize(300, 200);
  window.show();
  return app.exec();
}
