/*
 * Converts between byte texts and Qt strings, trying strict UTF-8 before Latin-1.
 */
#include "platform/desktop/uitext.h"

#include <QStringDecoder>

namespace zelp {

QString TextToQString(std::string_view text) {
  QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  // Stateless reports a sequence cut off at the end as an error instead of holding it for a next
  // call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  if (!utf8.hasError()) return decoded;
  return QString::fromLatin1(bytes);
}

QString TextToQString(const char* text) {
  return text ? TextToQString(std::string_view(text)) : QString();
}

std::string QStringToText(const QString& text) { return text.toUtf8().toStdString(); }

std::string QStringToText(const QString& text, size_t maxBytes) {
  std::string bytes = QStringToText(text);
  if (bytes.size() <= maxBytes) return bytes;
  size_t end = maxBytes;
  // With "é" (C3 A9) and maxBytes 1, bytes[1] is A9, so end steps back to 0.
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
    --end;  // inside a character
  bytes.resize(end);
  return bytes;
}

}  // namespace zelp
