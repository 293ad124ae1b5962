// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/reltime.h"

#include <gtest/gtest.h>

#include <ostream>

#include "freshroot.h"

namespace zelp {
namespace {

// Checks how a RelTime built from an amount and a unit spreads that amount over its seconds, hours
// and months fields. The inherited errors_ list shows which error codes were reported; loops clear
// it at the top of each round, so a round judges only its own report. Amounts that fit run through
// the parameterised UnitTest, while unknown units and amounts too large for their field have tests
// of their own.
class RelTimeTest : public FreshRootTest {};

TEST_F(RelTimeTest, ZeroRelTimeHasNoAmountsAndDefaultTargets) {
  RelTime r;
  EXPECT_EQ(r.seconds, 0);
  EXPECT_EQ(r.hours, 0);
  EXPECT_EQ(r.months, 0);
  EXPECT_EQ(r.targetUnit, 127);
  EXPECT_EQ(r.targetMonth, -127);
  EXPECT_EQ(r.targetWeekday, -127);
  EXPECT_EQ(r.targetDay, -32767);
  EXPECT_TRUE(r.IsZero());
  EXPECT_TRUE(RelTime(0).IsZero());
  EXPECT_TRUE(RelTime(0, RelTime::Years).IsZero());
}

struct UnitCase {
  int32_t amount;
  int unit;
  int16_t seconds;
  int32_t hours;
  int16_t months;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is named by
// amount and unit instead of a dump of its bytes.
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.amount << " in unit " << c.unit; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from RelTimeTest.
class UnitTest : public RelTimeTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitTest, SplitsTheAmountIntoSecondsHoursAndMonths) {
  const UnitCase& c = GetParam();
  RelTime r(c.amount, c.unit);
  EXPECT_EQ(r.seconds, c.seconds);
  EXPECT_EQ(r.hours, c.hours);
  EXPECT_EQ(r.months, c.months);
  EXPECT_TRUE(errors_.empty());
}

// Seconds stay below one hour in size and share the sign of the amount: 3725 seconds are 3600 +
// 125, and -61 minutes are -1 hour and -60 seconds. Days and weeks become hours, years become
// months.
INSTANTIATE_TEST_SUITE_P(Units, UnitTest,
                         ::testing::Values(UnitCase{3725, RelTime::Seconds, 125, 1, 0},
                                           UnitCase{-3725, RelTime::Seconds, -125, -1, 0},
                                           UnitCase{86399, RelTime::Seconds, 3599, 23, 0},
                                           UnitCase{125, RelTime::Minutes, 300, 2, 0},
                                           UnitCase{-61, RelTime::Minutes, -60, -1, 0},
                                           UnitCase{30, RelTime::Hours, 0, 30, 0},
                                           UnitCase{2, RelTime::Days, 0, 48, 0},
                                           UnitCase{3, RelTime::Weeks, 0, 504, 0},
                                           UnitCase{-7, RelTime::Months, 0, 0, -7},
                                           UnitCase{2, RelTime::Years, 0, 0, 24},
                                           UnitCase{2147483647, RelTime::Seconds, 847, 596523, 0}));

TEST_F(RelTimeTest, SecondsConstructorIsTheSecondsUnit) {
  EXPECT_EQ(RelTime(3725), RelTime(3725, RelTime::Seconds));
  EXPECT_EQ(RelTime(-5), RelTime(-5, RelTime::Seconds));
}

TEST_F(RelTimeTest, UnknownUnitReportsErrorNineAndStaysZero) {
  for (int unit : {-1, 7, 127}) {
    errors_.clear();
    RelTime r(5, unit);
    EXPECT_TRUE(r.IsZero());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], Error(9, unit));
  }
}

// Each amount passes its field only after conversion or by its own size: 100000000 days are
// 2400000000 hours, above the int32_t limit of 2147483647, and 3000 years are 36000 months, above
// the int16_t limit of 32767.
TEST_F(RelTimeTest, AmountBeyondItsFieldReportsOverflowAndStaysZero) {
  struct {
    int32_t amount;
    int unit;
  } cases[] = {{100000000, RelTime::Days},
               {20000000, RelTime::Weeks},
               {40000, RelTime::Months},
               {3000, RelTime::Years}};
  for (const auto& c : cases) {
    errors_.clear();
    EXPECT_TRUE(RelTime(c.amount, c.unit).IsZero());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], Error(14, c.amount));
  }
}

}  // namespace
}  // namespace zelp
