// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Alone in its binary: it needs the class names before this program ever registered them.
#include "controls/controlclasses.h"

#include <gtest/gtest.h>

#include "platform/desktop/controlclass.h"

namespace zelp {
namespace {

TEST(ControlClassesForeignTest, NameTakenByAnotherClassFailsAndStopsRegistration) {
  RegisterControlClass("zelpdiltime",
                       [](const ControlTemplate&, QWidget*) -> QWidget* { return nullptr; });
  EXPECT_FALSE(RegisterControlClasses());
  EXPECT_TRUE(IsOwnControlClass("ZELPDIL"));
  EXPECT_TRUE(IsOwnControlClass("ZELPDILDATE"));
  EXPECT_FALSE(IsOwnControlClass("ZELPDILTIME"));
  EXPECT_FALSE(IsControlClassRegistered("ZELPDILTIMER"));  // stopped at the first failure
}

}  // namespace
}  // namespace zelp
