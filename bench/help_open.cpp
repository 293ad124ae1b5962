// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Opens help files of up to 10 MB in the help viewer (offscreen), one of each shape that used to
// take seconds or minutes, and prints how long each took from reading the file to the first topic
// laid out, and the partial-key search over 200,000 keywords. Goal: every open under 1,000 ms.
//   bench_help_open [--megabytes N]   (default 10)
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QTextBrowser>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/countoptions.h"
#include "helpnavigator.h"
#include "helpsearchdialog.h"
#include "helpwindow.h"
#include "platform/help/helpfile.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Appends piece(i) for i = 0, 1, ... while the text stays under bytes.
std::string Fill(size_t bytes, const std::function<std::string(size_t)>& piece) {
  // A piece that would pass the limit is dropped whole, so no tag is cut in half and the result
  // may fall short of bytes. A first piece that is already too long gives an empty string, and
  // piece must never return an empty string, or the loop would not end.
  std::string out;
  for (size_t i = 0;; ++i) {
    std::string next = piece(i);
    if (out.size() + next.size() > bytes) return out;
    out += next;
  }
}

// Depth 2 with the div tags gives "<div><div>text</div></div>".
std::string Nested(const std::string& open, const std::string& close, size_t depth) {
  std::string out;
  for (size_t i = 0; i < depth; ++i) out += open;
  out += "text";
  for (size_t i = 0; i < depth; ++i) out += close;
  return out;
}

// Notes the first paint of the topic view: the moment a user sees the topic.
struct FirstPaint : QObject {
  bool seen = false;
  // Returns false so that the paint event still reaches the view.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) seen = true;
    return false;
  }
};

// The name serves as the file's base name, as the label of the printed figure and as the test for
// the search step.
struct Shape {
  const char* name;
  std::string html;
};

}  // namespace

int main(int argc, char** argv) {
  long megabytes = 10;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--megabytes", &megabytes}},
                                     "bench_help_open [--megabytes N]"))
    return 2;
  // Set before QApplication, which picks its platform when constructed; the 0 keeps a platform the
  // caller has already chosen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const size_t bytes = size_t(megabytes) << 20;
  // The div stays open here and each shape that starts with it adds "</div>". This opening (34
  // bytes) and that end (6) fit in the 64 bytes held back from the filling.
  const std::string topic = "<div data-context=\"1\"><h1>Big</h1>";
  const std::string tables = Nested("<table><tr><td>", "</td></tr></table>", 25);
  // One piece is 1,100,004 bytes, so nine fit in the default 10 MB.
  const std::string divs = Nested("<div>", "</div>", 100000);

  const Shape shapes[] = {
      {"tables", topic + Fill(bytes - 64, [&](size_t) { return tables; }) + "</div>"},
      {"divs", topic + Fill(bytes - 64, [&](size_t) { return divs; }) + "</div>"},
      {"stray_contexts",
       topic +
           Fill(bytes - 64, [](size_t) { return std::string("<p data-context=\"2\">x</p>\n"); }) +
           "</div>"},
      {"ampersands", topic + std::string(bytes - 64, '&') + "</div>"},
      {"text",
       topic +
           Fill(bytes - 64,
                [](size_t i) { return "<p>Paragraph " + std::to_string(i) + " of text.</p>\n"; }) +
           "</div>"},
      {"keywords", Fill(bytes,
                        [](size_t i) {
                          // Each paragraph is a context of its own with one keyword, so this shape
                          // needs no enclosing topic: i = 7 gives context 7 and "key7".
                          return "<p data-context=\"" + std::to_string(i) +
                                 "\" data-keywords=\"key" + std::to_string(i) + "\">t</p>\n";
                        })},
  };

  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bench-help-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  double worst = 0;
  double searchMs = 0;
  std::string figures;
  for (const Shape& shape : shapes) {
    std::string path = (dir / (std::string(shape.name) + ".HLP")).string();
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the clock starts.
    std::ofstream(path, std::ios::binary) << shape.html;
    Clock::time_point start = Clock::now();
    zelp::HelpFileLoad load = zelp::LoadHelpFile(path);
    if (load.status != zelp::HelpFileStatus::Ok) {
      std::fprintf(stderr, "bench_help_open: %s did not load\n", shape.name);
      return 1;
    }
    double loadMs = MsSince(start);
    zelp::HelpNavigator navigator(std::move(load.file));
    {
      zelp::HelpWindow window(navigator);
      double windowMs = MsSince(start);
      // A scroll area's content is painted on its viewport, so the filter goes there and not on
      // the browser itself.
      QWidget* view = window.findChild<QTextBrowser*>("topic")->viewport();
      FirstPaint painted;
      view->installEventFilter(&painted);
      window.show();
      // Gives up 60 s after the start of the read; a shape that never painted then reports at
      // least 60,000 ms.
      while (!painted.seen && MsSince(start) < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
      double ms = MsSince(start);
      // All three times count from the same start, so each includes the one before.
      std::fprintf(stderr, "%s: read %.0f ms, window %.0f ms, painted %.0f ms\n", shape.name,
                   loadMs, windowMs, ms);
      worst = std::max(worst, ms);
      figures += std::string(" ") + shape.name + "_ms=" + std::to_string(int(ms + 0.5));
      // Searched while this window is still open, and after ms was taken, so the search does not
      // count towards the worst open.
      if (std::string(shape.name) == "keywords") {
        Clock::time_point search = Clock::now();
        zelp::HelpSearchDialog* dialog = window.OpenSearch("key1");
        searchMs = MsSince(search);
        std::fprintf(stderr, "keywords: %d listed for \"key1\"\n",
                     dialog->findChild<QListWidget*>("keywords")->count());
      }
    }
  }
  std::filesystem::remove_all(dir);
  // The figures carry their own leading spaces, hence no space before %s. Slow opens do not change
  // the exit code.
  std::printf("megabytes=%ld%s search_ms=%d max_open_ms=%d\n", megabytes, figures.c_str(),
              int(searchMs + 0.5), int(worst + 0.5));
  return 0;
}
