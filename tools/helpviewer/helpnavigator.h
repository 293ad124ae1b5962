// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the help viewer shows and why, without a screen: the open help file, the current topic,
// the Back history, the built-in "How to Use Help" topics and the Search over keywords. The window
// (helpwindow.h) only draws what the navigator says; every request of WinHelp lands in Apply.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/helpfile.h"
#include "platform/help/helprequest.h"

namespace zelp {

// The sentence the viewer shows when a file cannot be used ("Cannot find the help file /p/X.HLP.").
std::string HelpLoadProblem(HelpFileStatus status, const std::string& hostPath);

enum class HelpOutcome { ShowTopic, ShowSearch, Quit };

class HelpNavigator {
 public:
  explicit HelpNavigator(HelpFile file);  // the file has at least one topic

  HelpOutcome Apply(const HelpRequest& request);
  void ShowTopic(size_t index);            // of the current document
  bool FollowLink(std::string_view href);  // false when href is no topic link (left to the caller)
  void ShowHelpOnHelp();
  bool Back();
  bool CanGoBack() const { return !history_.empty(); }

  const HelpFile& File() const { return file_; }
  const HelpFile& Document() const;  // the file, or the built-in help on help
  bool InHelpOnHelp() const { return current_.helpOnHelp; }
  size_t TopicIndex() const { return current_.topic; }
  const HelpTopic& Topic() const { return Document().topics[current_.topic]; }
  const std::string& Note() const { return note_; }  // a remark above the topic, usually empty
  const std::string& SearchKey() const { return searchKey_; }

  // Keywords of the file that begin with prefix (case ignored); all of them for "".
  std::vector<HelpKeyword> Matches(std::string_view prefix) const;

 private:
  struct Place {
    bool helpOnHelp = false;
    size_t topic = 0;
  };
  void GoTo(Place place, std::string note = {});
  const std::vector<HelpKeyword>& Keywords() const;  // the file's, built on first use
  const HelpKeyword* FirstMatch(std::string_view prefix) const;

  HelpFile file_;
  Place current_;
  std::vector<Place> history_;
  std::string note_;
  std::string searchKey_;
  mutable std::optional<std::vector<HelpKeyword>> keywords_;
};

// The built-in "How to Use Help" document.
const HelpFile& HelpOnHelpDocument();

}  // namespace zelp
