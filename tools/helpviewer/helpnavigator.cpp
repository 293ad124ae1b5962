// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpnavigator.h"

#include <algorithm>
#include <utility>

#include "platform/asciicase.h"

namespace zelp {
namespace {

// Orders keywords as HelpFile::Keywords sorts them: by their lower-case spelling.
bool LessNoCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Compared as unsigned, so that bytes above 127 sort after ASCII where char is signed.
    auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
    auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
    if (ca != cb) return ca < cb;
  }
  // With an equal start the shorter one comes first: "dial" before "Dialing".
  return a.size() < b.size();
}

}  // namespace

std::string HelpLoadProblem(HelpFileStatus status, const std::string& hostPath) {
  switch (status) {
    case HelpFileStatus::Ok: return {};
    case HelpFileStatus::CannotOpen: return "Cannot find the help file " + hostPath + ".";
    case HelpFileStatus::NoTopics:
      return "The file " + hostPath + " is not a help file: it has no topics.";
  }
  return {};
}

HelpNavigator::HelpNavigator(HelpFile file) : file_(std::move(file)) {}

// A topic index means something only together with helpOnHelp, so lookups of the current topic go
// through here.
const HelpFile& HelpNavigator::Document() const {
  return current_.helpOnHelp ? HelpOnHelpDocument() : file_;
}

// Going to the place already shown adds no Back step, but still replaces the note. An Index
// request on a fresh navigator, for example, leaves the history empty.
void HelpNavigator::GoTo(Place place, std::string note) {
  bool same = place.helpOnHelp == current_.helpOnHelp && place.topic == current_.topic;
  if (!same) history_.push_back(current_);
  current_ = place;
  note_ = std::move(note);
}

HelpOutcome HelpNavigator::Apply(const HelpRequest& request) {
  searchKey_.clear();
  switch (request.action) {
    case HelpAction::Index: GoTo({false, 0}); return HelpOutcome::ShowTopic;
    case HelpAction::Context: {
      int index = file_.IndexOfContext(request.context);
      if (index >= 0) {
        GoTo({false, size_t(index)});
      } else {
        GoTo({false, 0}, "This help file has no topic for help context " +
                             std::to_string(request.context) + "; here are its contents.");
      }
      return HelpOutcome::ShowTopic;
    }
    case HelpAction::PartialKey:
      // Jumps straight to a topic only if the key is a whole keyword with exactly one topic. An
      // exact match sorts before its longer forms, so FirstMatch finds it; "dia" finding "dial",
      // or a keyword with two topics, opens the search instead.
      if (const HelpKeyword* k = FirstMatch(request.key);
          k && !request.key.empty() && EqualsNoCaseAscii(k->keyword, request.key) &&
          k->topics.size() == 1) {
        GoTo({false, k->topics.front()});
        return HelpOutcome::ShowTopic;
      }
      searchKey_ = request.key;
      return HelpOutcome::ShowSearch;
    case HelpAction::HelpOnHelp: ShowHelpOnHelp(); return HelpOutcome::ShowTopic;
    case HelpAction::Quit: return HelpOutcome::Quit;
  }
  return HelpOutcome::ShowTopic;
}

void HelpNavigator::ShowTopic(size_t index) {
  if (index < Document().topics.size()) GoTo({current_.helpOnHelp, index});
}

bool HelpNavigator::FollowLink(std::string_view href) {
  // Resolved in the document on show, so links inside the help on help stay there.
  int index = Document().ResolveLink(href);
  if (index < 0) return false;
  GoTo({current_.helpOnHelp, size_t(index)});
  return true;
}

void HelpNavigator::ShowHelpOnHelp() { GoTo({true, 0}); }

bool HelpNavigator::Back() {
  if (history_.empty()) return false;
  // Set directly and not through GoTo, which would push the place being left and make Back
  // alternate between two topics.
  current_ = history_.back();
  history_.pop_back();
  note_.clear();
  return true;
}

const std::vector<HelpKeyword>& HelpNavigator::Keywords() const {
  // The cache needs no refresh, since file_ does not change after construction.
  if (!keywords_) keywords_ = file_.Keywords();
  return *keywords_;
}

const HelpKeyword* HelpNavigator::FirstMatch(std::string_view prefix) const {
  const std::vector<HelpKeyword>& all = Keywords();
  // In this order the keywords sharing a prefix form one run, so only the first entry not below
  // the prefix needs checking.
  auto it = std::lower_bound(
      all.begin(), all.end(), prefix,
      [](const HelpKeyword& k, std::string_view p) { return LessNoCase(k.keyword, p); });
  return it != all.end() && StartsWithNoCaseAscii(it->keyword, prefix) ? &*it : nullptr;
}

std::vector<HelpKeyword> HelpNavigator::Matches(std::string_view prefix) const {
  std::vector<HelpKeyword> out;
  const std::vector<HelpKeyword>& all = Keywords();
  const HelpKeyword* first = FirstMatch(prefix);
  if (!first) return out;
  // FirstMatch points into this same cached vector, so the pointer difference is the index where
  // the run starts.
  for (auto it = all.begin() + (first - all.data());
       it != all.end() && StartsWithNoCaseAscii(it->keyword, prefix); ++it) {
    out.push_back(*it);
  }
  return out;
}

}  // namespace zelp
