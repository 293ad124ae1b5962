// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import from Address Book...: the desktop's address book in the import's preview, one
// entry per number, numbers the list has left out, added when the user confirms, as a file's
// contacts are. The preview opens at once and says the book is being read while the service
// answers (its first start can take seconds); a book that cannot be read at all (the plugin not
// installed, no service running) is said in a message box instead, with what to install.
#pragma once

class QWidget;

namespace zelp {

class DesktopAddressBook;

// True when entries were added.
bool ImportFromAddressBook(QWidget* parent, DesktopAddressBook& book);

}  // namespace zelp
