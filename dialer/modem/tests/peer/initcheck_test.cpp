// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The init-string check on the simulated modem (virtual clock), as the Hayes interpreter and as
// spandsp's, which drops the rest of a line after an S register it lacks: what iaxmodem does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialer/modem/mmodem.h"
#include "dialer/modem/tests/modemfixture.h"

namespace zelp {
namespace {

using Strings = std::vector<std::string>;

class InitCheckTest : public ModemFixture {
 protected:
  std::string Derived() {
    return std::string(DeriveInitString(1, 2400, MString("50"), false, false).View());
  }
  std::string Checked(const std::string& init) {
    return std::string(
        CheckInitString(1, 2400, MString(std::string_view(init)), false, false).View());
  }
};

TEST_F(InitCheckTest, SplitsAtLettersAndPrefixes) {
  EXPECT_EQ(SplitInitCommands("Q0E&D3S11=55S7=50"), (Strings{"Q0", "E", "&D3", "S11=55", "S7=50"}));
  EXPECT_EQ(SplitInitCommands("E0\\N3%C0X4"), (Strings{"E0", "\\N3", "%C0", "X4"}));
  EXPECT_EQ(SplitInitCommands(""), Strings{});
}

TEST_F(InitCheckTest, ModemThatRunsWholeLinesKeepsEveryCommand) {
  const std::string init = Derived();
  EXPECT_EQ(Checked(init), "Q0E&D3S11=55S7=50");
  EXPECT_EQ(modem_->CommandLines().back(), "ATQ0E&D3S11=55S7=50S3?");
}

TEST_F(InitCheckTest, CommandThatDropsTheRestOfTheLineIsLeftOut) {
  modem_->SetInterpreter(SimInterpreter::Spandsp);
  const std::string init = Derived();
  EXPECT_EQ(init, "Q0ES11=55S7=50");  // S11=55 is answered OK on its own
  EXPECT_EQ(Checked(init), "Q0ES7=50");
  modem_->SetDtr(true);  // the port was closed after the check
  modem_->Receive("ATQ0ES7=50DT5551234\r");
  EXPECT_EQ(modem_->DialedNumber(), "5551234");
}

TEST_F(InitCheckTest, ModemWithoutAnAnswerToTheQueryKeepsTheStringUnchecked) {
  modem_->ScriptCommand("ATS3?", "OK");
  EXPECT_EQ(Checked("Q0ES11=55"), "Q0ES11=55");
  modem_->SetResponding(false);
  EXPECT_EQ(Checked("Q0E&D3"), "Q0E&D3");
}

}  // namespace
}  // namespace zelp
