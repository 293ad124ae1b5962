// main() for GoogleTest binaries whose cases need a QApplication (offscreen unless the test's
// environment names another platform).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
