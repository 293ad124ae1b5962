// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The help file parser on arbitrary documents: topics, links, the keyword index, the plain text
// of every topic and the markup the viewer shows of it. The parser never fails; what it cannot use
// it lists as a problem.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/help/helpfile.h"
#include "platform/help/topicview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view html(reinterpret_cast<const char*>(data), size);
  zelp::HelpFile file = zelp::ParseHelpFile(html);
  for (const zelp::HelpTopic& topic : file.topics) {
    if (file.IndexOfContext(topic.context) < 0) std::abort();
    if (!topic.id.empty() && file.IndexOfId(topic.id) < 0) std::abort();
    zelp::HtmlToPlainText(topic.html);
    if (zelp::ViewableTopicHtml(topic.html).size() >
        zelp::kMaxShownTopicBytes + zelp::kMaxUnbrokenRun * 4 + 256)
      std::abort();
    file.ResolveLink("#" + std::to_string(topic.context));
    file.ResolveLink("#" + topic.id);
  }
  for (const zelp::HelpKeyword& keyword : file.Keywords())
    for (size_t index : keyword.topics)
      if (index >= file.topics.size()) std::abort();
  file.ResolveLink(html.substr(0, 40));
  zelp::HtmlToPlainText(html);
  return 0;
}
