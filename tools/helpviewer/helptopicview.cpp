// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helptopicview.h"

#include <QPainter>
#include <QUrl>

#include "platform/help/helpresource.h"

namespace zelp {

HelpTopicView::HelpTopicView(QWidget* parent) : QTextBrowser(parent) {}

QImage HelpTopicView::MissingPicture() {
  constexpr int kSide = 16;
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::darkGray);
  painter.drawRect(0, 0, kSide - 1, kSide - 1);
  painter.setPen(Qt::red);
  painter.drawLine(3, 3, kSide - 4, kSide - 4);
  painter.drawLine(kSide - 4, 3, 3, kSide - 4);
  return image;
}

QVariant HelpTopicView::loadResource(int type, const QUrl& name) {
  // A picture is always answered with a decoded, non-null image: given bytes that do not decode,
  // or nothing, the text document's image handler opens the name itself (as a path relative to
  // the working directory or an absolute one), which would read a FIFO there and block for ever.
  // A style sheet is answered with bytes, never an empty QVariant, for the same reason.
  const bool picture = type == QTextDocument::ImageResource;
  QVariant none = picture ? QVariant(MissingPicture()) : QVariant(QByteArray(""));
  if (!picture && type != QTextDocument::StyleSheetResource) return QByteArray("");
  QString reference;
  if (name.isLocalFile()) {
    reference = name.toLocalFile();
  } else if (name.scheme().isEmpty()) {
    reference = name.path(QUrl::FullyDecoded);
  } else {
    return none;  // no network, no other schemes
  }
  std::optional<std::string> bytes = ReadHelpResource(directory_, reference.toStdString());
  if (!bytes) return none;
  QByteArray data(bytes->data(), qsizetype(bytes->size()));
  if (!picture) return data;
  QImage image = QImage::fromData(data);
  return image.isNull() ? none : QVariant(image);
}

}  // namespace zelp
