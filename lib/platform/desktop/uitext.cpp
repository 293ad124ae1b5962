#include "platform/desktop/uitext.h"

#include <QStringDecoder>

namespace zelp {
namespace {

// Windows-1252's characters for 0x80-0x9F; the five it leaves undefined stay their C1 codes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(std::string_view text) {
  QString decoded(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* out = decoded.data();
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte));
  }
  return decoded;
}

}  // namespace

QString TextToQString(std::string_view text) {
  QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  if (!utf8.hasError()) return decoded;
  return FromWindows1252(text);
}

QString DisplayableText(std::string_view text) {
  QString shown = TextToQString(text);
  for (QChar& c : shown) {
    const char16_t code = c.unicode();
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) c = QLatin1Char('?');
  }
  return shown;
}

QString TextToQString(const char* text) {
  return text ? TextToQString(std::string_view(text)) : QString();
}

std::string QStringToText(const QString& text) { return text.toUtf8().toStdString(); }

std::string QStringToText(const QString& text, size_t maxBytes) {
  std::string bytes = QStringToText(text);
  if (bytes.size() <= maxBytes) return bytes;
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
    --end;  // inside a character
  bytes.resize(end);
  return bytes;
}

}  // namespace zelp
