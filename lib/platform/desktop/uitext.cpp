// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/uitext.h"

#include <QStringDecoder>

#include "platform/displayabletext.h"

namespace zelp {
namespace {

// Turns the program's byte texts into QStrings and back. Incoming bytes are tried as UTF-8, and
// one bad sequence makes the whole text be read again as Windows-1252, one QChar per byte. Text
// for display passes through DisplayableUtf8 first, and outgoing text becomes UTF-8, cut to a byte
// limit if asked.
QString FromWindows1252(std::string_view text) {
  QString decoded(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* out = decoded.data();
  for (char c : text)
    *out++ = QChar(static_cast<char16_t>(Windows1252Character(static_cast<unsigned char>(c))));
  return decoded;
}

}  // namespace

QString TextToQString(std::string_view text) {
  QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  // Stateless makes a sequence cut off at the end count as an error now, not wait for more bytes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  if (!utf8.hasError()) return decoded;
  return FromWindows1252(text);
}

QString DisplayableText(std::string_view text) {
  const std::string shown = DisplayableUtf8(text);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QString TextToQString(const char* text) {
  return text ? TextToQString(std::string_view(text)) : QString();
}

std::string QStringToText(const QString& text) { return text.toUtf8().toStdString(); }

std::string QStringToText(const QString& text, size_t maxBytes) {
  std::string bytes = QStringToText(text);
  if (bytes.size() <= maxBytes) return bytes;
  size_t end = maxBytes;
  // With "é" (C3 A9) and maxBytes 1, bytes[1] is a continuation byte, so end drops to 0 and the
  // result is empty.
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
    --end;  // inside a character
  bytes.resize(end);
  return bytes;
}

}  // namespace zelp
