// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/namefinder.h"

namespace zelp {

QString FoldForFind(const QString& text) {
  // Splits "é" into "e" and a combining accent, so the loop below can drop the accent and keep the
  // letter.
  const QString decomposed = text.normalized(QString::NormalizationForm_KD);
  QString kept;
  kept.reserve(decomposed.size());
  for (QChar c : decomposed) {
    const QChar::Category category = c.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing)
      continue;
    kept.append(c);
  }
  // Case folding one character to one leaves the sharp s alone: its full folding is "ss".
  return kept.toCaseFolded().replace(QChar(0x00DF), QLatin1String("ss"));
}

QString DigitsForFind(const QString& number) {
  QString digits;
  // Only ASCII digits are kept: "+1 (555) 0123" gives "15550123".
  for (QChar c : number)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  return digits;
}

// Replaces both key lists. Index i in each belongs to entries[i], so the searches return positions
// in the caller's list.
void NameFinder::SetEntries(const std::vector<Entry>& entries) {
  names_.clear();
  digits_.clear();
  names_.reserve(entries.size());
  digits_.reserve(entries.size());
  for (const Entry& entry : entries) {
    names_.push_back(FoldForFind(entry.name));
    digits_.push_back(DigitsForFind(entry.number));
  }
}

int NameFinder::FirstStartingWith(const QString& text) const {
  const QString key = FoldForFind(text);
  // Every name starts with an empty key, so without this the first entry would match.
  if (key.isEmpty()) return -1;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i].startsWith(key)) return static_cast<int>(i);
  return -1;
}

std::vector<int> NameFinder::Containing(const QString& text) const {
  const QString key = FoldForFind(text).trimmed();
  const QString digits = DigitsForFind(text);
  bool letters = false;
  for (QChar c : key) letters = letters || c.isLetter();
  // "555-01" becomes "55501" and finds "555 0123", while "room 5" has letters and is sought in
  // names only. Without digits, as in "-", the empty string would match every number.
  const bool byNumber = !digits.isEmpty() && !letters;
  std::vector<int> found;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i].contains(key) || (byNumber && digits_[i].contains(digits)))
      found.push_back(static_cast<int>(i));
  }
  return found;
}

const QString& TypeAheadText::Type(const QString& typed, uint64_t timeMs) {
  // A clock that went back (another source of events) starts anew, as a long pause does.
  if (text_.isEmpty() || timeMs < lastMs_ || timeMs - lastMs_ > intervalMs_) text_.clear();
  // Updated at each keystroke, so the pause is measured between neighbours: with an interval of
  // 1000, keys at 0, 900 and 1800 form one text.
  lastMs_ = timeMs;
  text_.append(typed);
  return text_;
}

}  // namespace zelp
