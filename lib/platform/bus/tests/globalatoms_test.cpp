// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/globalatoms.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

#include "peerprocess.h"
#include "platform/bus/busnames.h"
#include "platform/bus/programbus.h"

namespace zelp {
namespace {

// Runs the global atom functions against a live session bus, where a held atom shows up as an
// owned bus name. Tests compare two views: the number or name the functions return, and the bus
// daemon's own answer through OnBus. Two tests start a peer process that holds an atom as a second
// program would, then kill it and wait for the bus to report the change. SetUp asserts the
// connection first, so that a missing bus fails with its error text and not with a row of puzzling
// zeros.
class GlobalAtomsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ProgramBusConnected()) << ProgramBusError(); }

  // Asks the bus daemon itself, so the answer does not depend on what GlobalFindAtom keeps in this
  // process.
  static bool OnBus(const char* name) {
    QString busName = QString::fromStdString(bus::AtomBusName(name));
    return ProgramBus().interface()->isServiceRegistered(busName).value();
  }
};

TEST_F(GlobalAtomsTest, AddedAtomIsFoundWithTheSameNumber) {
  // 0 means not found, so nobody on this bus may hold the name when the test begins.
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0);
  uint16_t atom = GlobalAddAtom("MSGZELPDIAL");
  // The failure value 0 lies below 0xC000 too, so this also proves that the add worked.
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), atom);
  EXPECT_TRUE(OnBus("MSGZELPDIAL"));
}

TEST_F(GlobalAtomsTest, NamesCompareWithoutRegardToCase) {
  uint16_t atom = GlobalAddAtom("MsgZelpDial");
  EXPECT_EQ(GlobalFindAtom("msgzelpdial"), atom);
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), atom);
  EXPECT_EQ(GlobalAddAtom("MSGZELPdial"), atom);
}

TEST_F(GlobalAtomsTest, AddedTwiceNeedsDeletingTwice) {
  uint16_t atom = GlobalAddAtom("DIAL");
  // The other spelling counts as a second add of the same atom, so two deletes are now due.
  ASSERT_EQ(GlobalAddAtom("dial"), atom);
  // 0 is success here. The first delete leaves one add standing, the second drops the last one and
  // with it the bus name.
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtom("DIAL"), atom);
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtom("DIAL"), 0);
  EXPECT_FALSE(OnBus("DIAL"));
  // Nothing is left to drop.
  EXPECT_EQ(GlobalDeleteAtom(atom), atom);
}

TEST_F(GlobalAtomsTest, AtomKeepsItsNumberWhenAddedAgain) {
  uint16_t atom = GlobalAddAtom("ZELPDIAL");
  GlobalDeleteAtom(atom);
  EXPECT_EQ(GlobalAddAtom("ZELPDIAL"), atom);
}

TEST_F(GlobalAtomsTest, NameComesBackAsFirstSpeltAndCutToTheBuffer) {
  uint16_t atom = GlobalAddAtom("Progman");
  GlobalAddAtom("PROGMAN");
  EXPECT_EQ(GlobalGetAtomName(atom), "Progman");
  // The filler is not zero, so a missing terminator would show in the string comparison.
  char buffer[4] = {'?', '?', '?', '?'};
  // Four bytes hold three characters and the terminator, and the returned length leaves the
  // terminator out.
  EXPECT_EQ(GlobalGetAtomName(atom, buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "Pro");
  // Two adds above, in two spellings, need two deletes before the name is gone.
  GlobalDeleteAtom(atom);
  GlobalDeleteAtom(atom);
  EXPECT_EQ(GlobalGetAtomName(atom, buffer, sizeof buffer), 0u);
  EXPECT_EQ(GlobalGetAtomName(0xFFF0), "");
}

TEST_F(GlobalAtomsTest, EmptyAndOverLongNamesAreRefused) {
  EXPECT_EQ(GlobalAddAtom(nullptr), 0);
  EXPECT_EQ(GlobalAddAtom(""), 0);
  EXPECT_EQ(GlobalAddAtom(std::string(256, 'A').c_str()), 0);
  EXPECT_EQ(GlobalFindAtom(nullptr), 0);
  // A bus name may have at most 255 characters, so 241 letters leave 14 for whatever AtomBusName
  // adds.
  EXPECT_NE(GlobalAddAtom(std::string(241, 'A').c_str()), 0);
  // Within 255 characters, but too long once escaped for the bus.
  EXPECT_EQ(GlobalAddAtom(std::string(100, '.').c_str()), 0);
}

TEST_F(GlobalAtomsTest, NameWithCharactersBusNamesLackIsHeldOnTheBus) {
  // Space, slash and the two UTF-8 bytes of an accented letter may not stand in a bus name as they
  // are.
  const char* name = "Zelp.Test-Atom 1/\xC3\xA9";
  uint16_t atom = GlobalAddAtom(name);
  ASSERT_NE(atom, 0);
  EXPECT_TRUE(OnBus(name));
  EXPECT_EQ(GlobalFindAtom("ZELP.TEST-ATOM 1/\xC3\xA9"), atom);
}

TEST_F(GlobalAtomsTest, AtomOfKilledProcessVanishes) {
  PeerProcess peer;
  ASSERT_TRUE(peer.Start({"atom", "MSGZELPDIAL"}));
  uint16_t atom = GlobalFindAtom("msgzelpdial");
  ASSERT_NE(atom, 0);
  // The peer added the name in capitals. What comes back is the spelling this process used in its
  // lookup.
  EXPECT_EQ(GlobalGetAtomName(atom), "msgzelpdial");
  // The peer's atom is the peer's to delete.
  EXPECT_EQ(GlobalDeleteAtom(atom), atom);
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), atom);

  // The watcher must exist before the kill, or the signal could pass before anyone listens for it.
  QDBusServiceWatcher watcher(QString::fromStdString(bus::AtomBusName("MSGZELPDIAL")), ProgramBus(),
                              QDBusServiceWatcher::WatchForUnregistration);
  QSignalSpy gone(&watcher, &QDBusServiceWatcher::serviceUnregistered);
  peer.Kill();
  ASSERT_TRUE(gone.wait(5000));
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0);
  EXPECT_EQ(GlobalGetAtomName(atom), "");
}

TEST_F(GlobalAtomsTest, AtomHeldHereOutlivesAnotherHolder) {
  PeerProcess peer;
  ASSERT_TRUE(peer.Start({"atom", "MSGZELPDIAL"}));
  // Start has waited for the peer to be ready, so the peer owns the name and this process comes
  // second.
  uint16_t atom = GlobalAddAtom("MSGZELPDIAL");
  ASSERT_NE(atom, 0);

  QDBusServiceWatcher watcher(QString::fromStdString(bus::AtomBusName("MSGZELPDIAL")), ProgramBus(),
                              QDBusServiceWatcher::WatchForOwnerChange);
  QSignalSpy changed(&watcher, &QDBusServiceWatcher::serviceOwnerChanged);
  peer.Kill();
  ASSERT_TRUE(changed.wait(5000));
  // Argument 2 of the signal is the new owner: the bus has passed the name on to this process's
  // connection.
  EXPECT_EQ(changed.first().at(2).toString(), ProgramBus().baseService());
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), atom);
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0);
}

}  // namespace
}  // namespace zelp
