// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the viewer hands its text view for a topic. The text view's layout time grows steeply with
// nesting (tables worst), with the length of a run of text it cannot break and with the topic's
// size, so a topic of a hostile or broken help file is shown bounded: elements nested deeper than
// kMaxShownNesting (tables deeper than kMaxShownTableNesting) lose their markup but keep their
// text, a run of kMaxUnbrokenRun characters without a blank gets a break opportunity (U+200B), and
// a topic is shown up to about kMaxShownTopicBytes (and read up to kMaxScannedTopicBytes) with a
// note that the rest is left out. An ordinary topic comes back exactly as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelp {

constexpr size_t kMaxShownNesting = 64;
constexpr size_t kMaxShownTableNesting = 4;
constexpr size_t kMaxUnbrokenRun = 128;
constexpr size_t kMaxShownTopicBytes = size_t(256) << 10;
constexpr size_t kMaxScannedTopicBytes = 4 * kMaxShownTopicBytes;

// The paragraph that ends a topic cut at kMaxShownTopicBytes.
extern const char kTopicCutNote[];

std::string ViewableTopicHtml(std::string_view topicHtml);

}  // namespace zelp
