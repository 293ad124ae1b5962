// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's own "How to Use Help" topics, built in so that they are there with every help file.
#include "helpnavigator.h"

namespace zelp {
namespace {

// Supplies the help on help as HTML compiled into the program, parsed into the same HelpFile form
// as a file from disk, so the navigator can treat both alike. HelpNavigator::Document returns it
// while the current place has helpOnHelp set, and ShowHelpOnHelp enters it at topic 0. The links
// in the first section name the ids of the other sections, so an id and its href must change
// together.
constexpr char kHelpOnHelp[] = R"(<!DOCTYPE html>
<html><head><title>How to Use Help</title></head><body>
<section data-context="0" id="using">
<h1>How to Use Help</h1>
<p>Help shows the topics of a program's help file. A topic explains one dialog box or one task.</p>
<ul>
<li><a href="#contents-pane">Finding a topic in the contents</a></li>
<li><a href="#searching">Searching for a topic by keyword</a></li>
<li><a href="#moving">Following links and going back</a></li>
</ul>
</section>
<section data-context="1" id="contents-pane">
<h1>Finding a Topic in the Contents</h1>
<p>The list on the left shows every topic of the file, starting with its contents. Click a topic
to show it. Choose <b>Contents</b> at any time to go back to the first topic of the file.</p>
</section>
<section data-context="2" id="searching">
<h1>Searching for a Topic by Keyword</h1>
<p>Choose <b>Search</b> and type the first letters of a word. The list shows the keywords that
begin with what you typed. Select a keyword: the topics it belongs to appear below it. Select a
topic and choose <b>Go To</b> (or double-click it) to show it.</p>
</section>
<section data-context="3" id="moving">
<h1>Following Links and Going Back</h1>
<p>Underlined words are links: click one to show the topic it names. <b>Back</b> returns to the
topic you saw before, one step at a time. Links to web pages open in your web browser.</p>
<p>To leave help, close its window. The program that asked for help keeps running.</p>
</section>
</body></html>)";

}  // namespace

const HelpFile& HelpOnHelpDocument() {
  // Parsed on the first call only; the static object keeps the returned reference valid for later
  // callers, including topics taken from it.
  static const HelpFile document = ParseHelpFile(kHelpOnHelp);
  return document;
}

}  // namespace zelp
