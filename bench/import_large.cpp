// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_import_large: the largest imports a user may ask for, each from a real file to the list
// the preview shows: a vCard file of about 50 MB (1,000 contacts with a photo each, read in
// full), 100,000 vCards, and a CSV file of 100,000 rows; numbers compared with a phone list of
// 10,000 entries. Each case runs in a child process of its own, so that its peak memory is its
// own. Goals: bounded time and memory (the file's size and a little more), the 10,000-card case
// of bench_import_vcards under 1 s.
//   bench_import_large [--runs N]     prints CASE_ms=..., CASE_peak_mb=..., CASE_entries=...
#include <QApplication>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/countoptions.h"
#include "bench/processusage.h"
#include "controls/controlclasses.h"
#include "dialer/app/contactfile.h"
#include "dialer/app/contactimport.h"
#include "dialer/app/importnamesdialog.h"
#include "dialer/app/numbercomparison.h"
#include "dialer/app/phonelistfile.h"
#include "platform/desktop/listbox.h"
#include "resources/zelpdial/dialerresources.h"

namespace {

using Clock = std::chrono::steady_clock;

// A JPEG's worth of base64, folded at 75 columns as exporters fold it.
std::string Photo(size_t bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text = "PHOTO;ENCODING=b;TYPE=JPEG:";
  size_t column = text.size();
  for (size_t i = 0; i < bytes; ++i) {
    if (column == 75) {
      text += "\r\n ";
      column = 1;
    }
    text += kAlphabet[(i * 2654435761u >> 7) % 64];
    ++column;
  }
  return text + "\r\n";
}

std::string Cards(long count, size_t photoBytes) {
  std::string file;
  const std::string photo = photoBytes ? Photo(photoBytes) : "";
  char card[320];
  for (long i = 0; i < count; ++i) {
    std::snprintf(card, sizeof card,
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caller %06ld\r\nN:%06ld;Caller;;;\r\n"
                  "TEL;TYPE=CELL:+1 312 %03ld %04ld\r\nEMAIL:c%ld@example.org\r\n",
                  i, i, 200 + i / 10000, i % 10000, i);
    file += card;
    file += photo;
    file += "END:VCARD\r\n";
  }
  return file;
}

std::string CsvRows(long count) {
  std::string file = "First Name,Last Name,E-mail Address,Mobile Phone,Home Phone\r\n";
  char row[160];
  for (long i = 0; i < count; ++i) {
    std::snprintf(row, sizeof row, "Caller,%06ld,c%ld@example.org,+1 312 %03ld %04ld,\r\n", i, i,
                  200 + i / 10000, i % 10000);
    file += row;
  }
  return file;
}

struct Case {
  const char* name;
  std::string path;
};

// In the child: read, plan and fill the preview's list; prints the figures.
void RunCase(const Case& c, long runs, int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  zelp::RegisterDialerResources();
  zelp::RegisterControlClasses();
  std::vector<zelp::PhoneListEntry> existing;
  char number[32];
  for (long i = 0; i < 10000; ++i) {
    std::snprintf(number, sizeof number, "(312) 555-%04ld", i);
    existing.push_back({zelp::MString("Known"), zelp::MString(number)});
  }
  const zelp::NumberComparison comparison("1");
  const long before = zelp::bench::CurrentRssKb();
  std::vector<double> reads, plans, previews;
  size_t entries = 0;
  for (long run = 0; run < runs; ++run) {
    auto start = Clock::now();
    std::vector<zelp::Contact> contacts;
    std::string error;
    if (!zelp::ReadContactFile(c.path, contacts, error)) {
      std::fprintf(stderr, "%s: %s\n", c.name, error.c_str());
      std::exit(1);
    }
    auto read = Clock::now();
    zelp::ImportPlan plan = zelp::PlanImport(contacts, existing, comparison);
    auto planned = Clock::now();
    entries = plan.added.size();
    {
      zelp::AImportNamesDialog preview(nullptr, c.path, std::move(plan));
      if (!preview.Entries() || static_cast<size_t>(preview.Entries()->count()) != entries) {
        std::fprintf(stderr, "%s: the preview lists %d entries\n", c.name,
                     preview.Entries() ? preview.Entries()->count() : -1);
        std::exit(1);
      }
      // On screen: laid out and painted once.
      preview.show();
      preview.Entries()->repaint();
      QApplication::processEvents();
    }
    auto shown = Clock::now();
    reads.push_back(std::chrono::duration<double, std::milli>(read - start).count());
    plans.push_back(std::chrono::duration<double, std::milli>(planned - read).count());
    previews.push_back(std::chrono::duration<double, std::milli>(shown - planned).count());
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("%s_file_mb=%.1f\n%s_entries=%zu\n%s_read_ms=%.1f\n%s_plan_ms=%.1f\n"
              "%s_preview_ms=%.1f\n%s_peak_mb=%.1f\n",
              c.name, double(std::filesystem::file_size(c.path)) / (1 << 20), c.name, entries,
              c.name, median(reads), c.name, median(plans), c.name, median(previews), c.name,
              double(zelp::bench::PeakRssKb() - before) / 1024);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 1;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--runs", &runs}},
                                     "bench_import_large [--runs N]"))
    return 2;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bench_import_large." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<Case> cases = {
      {"photos50mb", (dir / "photos.vcf").string()},
      {"vcards100k", (dir / "contacts.vcf").string()},
      {"csv100k", (dir / "contacts.csv").string()},
  };
  std::ofstream(cases[0].path, std::ios::binary) << Cards(1000, 50 * 1024);
  std::ofstream(cases[1].path, std::ios::binary) << Cards(100000, 0);
  std::ofstream(cases[2].path, std::ios::binary) << CsvRows(100000);
  int status = 0;
  for (const Case& c : cases) {
    const pid_t child = fork();
    if (child == 0) {
      RunCase(c, runs, argc, argv);
      std::_Exit(0);
    }
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) status = 1;
  }
  std::filesystem::remove_all(dir);
  return status;
}
