// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// zelp_iconrender: paints the dialer's program icon to PNG files for the desktop's icon theme,
//   zelp_iconrender OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/apps/zelpdial.png for each size.
// Built and run at build time only; it needs no screen (the offscreen platform is forced).
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "resources/zelpdial/dialericon.h"

namespace {

// The icon painted into a transparent square image of side size.
bool WriteIcon(const QString& directory, int size) {
  const QString dir = QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "zelp_iconrender: cannot create %s\n", qPrintable(dir));
    return false;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    zelp::DialerIcon().paint(&painter, QRect(0, 0, size, size));
  }
  const QString file = dir + QStringLiteral("/zelpdial.png");
  if (!image.save(file, "PNG")) {
    std::fprintf(stderr, "zelp_iconrender: cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zelp_iconrender OUTDIR SIZE...\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString directory = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 8 || size > 1024) {
      std::fprintf(stderr, "zelp_iconrender: bad size %s\n", argv[i]);
      return 2;
    }
    if (!WriteIcon(directory, static_cast<int>(size))) return 1;
  }
  return 0;
}
