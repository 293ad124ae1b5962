// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_bare_window: the baselines of bench_startup, windows of the same toolkit and nothing else
// (no settings, no bus, no resources), shown the way the dialer shows its own.
//   (no argument)  an empty main window: no text, so the toolkit loads no font at all;
//   --text         one line of text, so that the toolkit also loads its fonts, as any window
//                  that shows words must;
//   --widgets      the kinds of widgets the dialer's main window holds, made the toolkit's plain
//                  way: a menu bar of four menus, a label, a list of five names, a line edit,
//                  two push buttons and a keypad of twelve tool buttons.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

QWidget* DialerLikeForm(QMainWindow& window) {
  for (const char* title : {"&File", "&Edit", "&Options", "&Help"})
    window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->addWidget(new QLabel(QStringLiteral("&Name:")));
  auto* names = new QListWidget;
  for (const char* name : {"Ada", "Brian", "Dennis", "Grace", "Ken"}) names->addItem(name);
  column->addWidget(names);
  column->addWidget(new QLineEdit);
  column->addWidget(new QPushButton(QStringLiteral("&Dial")));
  column->addWidget(new QPushButton(QStringLiteral("C&lear")));
  auto* keypad = new QGridLayout;
  const char keys[] = "123456789*0#";
  for (int i = 0; i < 12; ++i) {
    auto* key = new QToolButton;
    key->setText(QString(QChar(keys[i])));
    keypad->addWidget(key, i / 3, i % 3);
  }
  column->addLayout(keypad);
  return form;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare Window"));
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "--text") == 0)
    window.setCentralWidget(new QLabel(QStringLiteral("Bare Window")));
  else if (std::strcmp(mode, "--widgets") == 0) window.setCentralWidget(DialerLikeForm(window));
  window.resize(300, 200);
  window.show();
  return app.exec();
}
