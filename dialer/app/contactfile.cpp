// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/contactfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include "dialer/app/csvcontacts.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/app/vcardcontacts.h"
#include "platform/asciicase.h"
#include "platform/atomicfile.h"
#include "platform/desktop/uitext.h"

namespace zelp {
namespace {

// The length is compared first because the subtraction is unsigned and would wrap around for a
// text shorter than the ending.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualsNoCaseAscii(text.substr(text.size() - end.size()), end);
}

bool NamedAsVCard(std::string_view path) {
  return EndsWithNoCase(path, ".vcf") || EndsWithNoCase(path, ".vcard");
}

// Blanks and empty lines before the first card are skipped, and the case of the marker does not
// matter.
bool LooksLikeVCard(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos &&
         StartsWithNoCaseAscii(text.substr(first), "BEGIN:VCARD");
}

// 200000 -> "200,000".
std::string GroupedThousands(size_t count) {
  // Works from the right, so inserted commas never shift the places still to come: 1234567 becomes
  // "1234,567" and then "1,234,567".
  std::string digits = std::to_string(count);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string Utf8Of(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace

// The marks at the start are tested first because they settle the encoding; validity as UTF-8 is
// only asked when there is none. The UTF-8 mark is removed and the two bytes of a UTF-16 mark are
// left out of the decoding, so the parsers do not see either.
std::string ContactTextToUtf8(std::string bytes) {
  const QByteArrayView data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (data.startsWith("\xEF\xBB\xBF")) return bytes.erase(0, 3);
  if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
    QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                       : QStringDecoder::Utf16BE);
    return Utf8Of(decoder.decode(data.sliced(2)));
  }
  if (data.isValidUtf8()) return bytes;
  return QStringToText(TextToQString(bytes));
}

bool ReadContactFile(const std::string& hostPath, std::vector<Contact>& contacts,
                     std::string& error, size_t* malformed) {
  contacts.clear();
  if (malformed) *malformed = 0;
  // Checked before opening, since opening a named pipe for reading would wait for a writer, and
  // the size is needed before memory is taken.
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "it is not a file";
    return false;
  }
  // A file of exactly 64 MB still passes; the shift by 20 turns the limit back into the 64 of the
  // message.
  if (static_cast<unsigned long long>(info.st_size) > kLargestContactFile) {
    error = "it is larger than " + std::to_string(kLargestContactFile >> 20) +
            " MB, more than any address book exports";
    return false;
  }
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The file may have become shorter since its size was taken; only the bytes really read are
  // kept, not the zeros behind them.
  bytes.resize(static_cast<size_t>(in.gcount()));
  const std::string text = ContactTextToUtf8(std::move(bytes));
  // Content or name is enough, so a vCard saved under another name is recognised too. Everything
  // else is read as CSV.
  if (LooksLikeVCard(text) || NamedAsVCard(hostPath)) {
    if (error = VCardParserProblem(); !error.empty()) return false;
    contacts = ContactsFromVCards(text, malformed);
    // A file that is a vCard by name alone and gives no contacts is refused. One that begins as a
    // vCard passes even when it gives none, and the caller gets an empty list.
    if (contacts.empty() && !LooksLikeVCard(text)) {
      error = "it holds no vCard";
      return false;
    }
  } else if (!ContactsFromCsv(text, contacts, error)) {
    return false;
  }
  // Counts numbers, not contacts, since each number becomes an entry of its own. Exactly 200000 is
  // accepted.
  size_t numbers = 0;
  for (const Contact& contact : contacts) numbers += contact.numbers.size();
  if (numbers > kMostImportedNumbers) {
    contacts.clear();
    error = "it holds more than " + GroupedThousands(kMostImportedNumbers) +
            " phone numbers, more than one import takes";
    return false;
  }
  return true;
}

bool WriteContactFile(const std::string& hostPath, const std::vector<PhoneListEntry>& entries,
                      std::string& error) {
  // Asked before the writer is opened, so a vCard export that cannot be made leaves an existing
  // file alone.
  if (NamedAsVCard(hostPath) && (error = VCardParserProblem(), !error.empty())) return false;
  const std::string text = NamedAsVCard(hostPath) ? VCardsOf(entries) : CsvOf(entries);
  AtomicFileWriter writer(hostPath);
  // Commit is reached only after a complete write. A writer that has no error code gets the
  // general wording instead.
  if (!writer.IsOpen() || !writer.Write(text) || !writer.Commit()) {
    error = writer.Error() ? std::strerror(writer.Error()) : "it could not be written";
    return false;
  }
  return true;
}

}  // namespace zelp
