// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a name in the phone list as the user types: names and numbers are compared through a
// folded key (compatibility decomposition, accents dropped, case folded), so "jose" finds
// "José" and "STRASSE" finds "Straße". The keys are made once per list, so that each keystroke
// only compares.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace zelp {

// The text as compared: decomposed, without its combining marks, case folded.
QString FoldForFind(const QString& text);
// The digits of a number, in order.
QString DigitsForFind(const QString& number);

class NameFinder {
 public:
  struct Entry {
    QString name;
    QString number;
  };

  void SetEntries(const std::vector<Entry>& entries);
  int Count() const { return static_cast<int>(names_.size()); }

  // The first entry whose name starts with the text, -1 when none does.
  int FirstStartingWith(const QString& text) const;
  // Every entry, in list order, whose name holds the text anywhere, or whose number's digits
  // hold the digits of a text that has no letters. An empty text finds every entry.
  std::vector<int> Containing(const QString& text) const;

 private:
  std::vector<QString> names_;
  std::vector<QString> digits_;
};

// The letters typed into a list that is not an edit field: each keystroke that follows the last
// within the interval extends the text looked for, a later one starts a new text. The times
// are the key events' own, so that a test chooses them.
class TypeAheadText {
 public:
  explicit TypeAheadText(uint64_t intervalMs) : intervalMs_(intervalMs) {}
  // The text to look for once typed (one or more characters) arrives at timeMs.
  const QString& Type(const QString& typed, uint64_t timeMs);
  void Reset() { text_.clear(); }

 private:
  uint64_t intervalMs_;
  uint64_t lastMs_ = 0;
  QString text_;
};

}  // namespace zelp
