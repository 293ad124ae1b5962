// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The session-bus surface of every ZELP program, spelt in this one place: bus names, object
// paths, interfaces, members and errors. Bus names carry user text (atom names, DDE application
// names) through BusNameElement, which upper-cases it and escapes what a bus name cannot hold,
// so two spellings that differ only in case name the same thing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelp::bus {

// A bus name is at most 255 characters (D-Bus limit).
constexpr std::size_t kMaxBusNameLength = 255;

// Global atoms: an atom exists while some connection owns (or queues for) its name.
constexpr std::string_view kAtomNamePrefix = "org.zelp.atom.";

// DDE servers: org.zelp.dde.APP, APP upper case.
constexpr std::string_view kDdeNamePrefix = "org.zelp.dde.";
constexpr std::string_view kDdePath = "/org/zelp/dde";
constexpr std::string_view kDdeInterface = "org.zelp.dde.Server";
constexpr std::string_view kDdeInitiate = "Initiate";    // (s application, s topic) -> b
constexpr std::string_view kDdeExecute = "Execute";      // (s command) -> q
constexpr std::string_view kDdeTerminate = "Terminate";  // ()
constexpr std::string_view kDdeErrorNoConversation = "org.zelp.dde.Error.NoConversation";

// Window messages for a program's main window.
constexpr std::string_view kWindowNamePrefix = "org.zelp.window.p";  // + decimal process id
constexpr std::string_view kWindowPath = "/org/zelp/window";
constexpr std::string_view kWindowInterface = "org.zelp.Window";
constexpr std::string_view kWindowPost = "Post";  // (s message, u wParam, i lParam)
constexpr std::string_view kWindowSend = "Send";  // same; replies once handled
constexpr std::string_view kWindowBroadcast =
    "Broadcast";  // signal (s message, u wParam, i lParam)
constexpr std::string_view kWindowErrorBadMessage = "org.zelp.Window.Error.BadMessage";

// The dialer's own requests, answered through its single-instance atom's name.
constexpr std::string_view kDialerPath = "/org/zelp/dialer";
constexpr std::string_view kDialerInterface = "org.zelp.Dialer";
constexpr std::string_view kDialerImportNames = "ImportNames";  // (s absolute host path) -> ()
constexpr std::string_view kDialerReloadNames = "ReloadNames";  // () -> (): the list was rewritten
constexpr std::string_view kDialerErrorCannotImport = "org.zelp.Dialer.Error.CannotImport";

// One bus name element for a name given by the user or a program. The rule, fixed and reversible:
// ASCII letters are upper-cased; A-Z, '_' and the digits 0-9 (except in first place) stay as they
// are; every other byte becomes 'x' and its two lower-case hex digits ("A.B" -> "Ax2eB",
// "1ST" -> "x31ST"). The result never holds a lower-case letter except in these escapes. Returns
// "" for an empty name.
std::string BusNameElement(std::string_view name);

// The reverse: the upper-case name, or nothing when the element does not follow the rule.
std::optional<std::string> NameFromBusNameElement(std::string_view element);

// "org.zelp.atom.MSGZELPDIAL"; "" when the name is empty or its bus name would be too long.
std::string AtomBusName(std::string_view atomName);

// "org.zelp.dde.ZELPDIAL"; "" when the application name is empty or too long.
std::string DdeServiceName(std::string_view application);

// "org.zelp.window.p4711".
std::string WindowBusName(long processId);

}  // namespace zelp::bus
