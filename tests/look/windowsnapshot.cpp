// Saves one X window (or the whole screen) as a PNG, for the README's pictures of running
// programs:   look_window_snapshot OUT.png [WINDOW-ID]   (WINDOW-ID as xdotool prints it)
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: look_window_snapshot OUT.png [WINDOW-ID]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 1;
  const WId window = argc > 2 ? WId(std::strtoull(argv[2], nullptr, 0)) : 0;
  const QPixmap shot = screen->grabWindow(window);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]))) return 1;
  std::printf("%s %dx%d\n", argv[1], shot.width(), shot.height());
  return 0;
}
