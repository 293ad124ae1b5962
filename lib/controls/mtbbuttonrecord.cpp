// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mtbbuttonrecord.h"

namespace zelp {
namespace {
// Plugs the button record into the run-time class system: the class object ties name, size and
// this factory to the base class, and the virtual methods identify, compare and copy records.
MObject* CreateMTBButtonRecord() { return new MTBButtonRecord; }
}  // namespace

const MClass MTBButtonRecord::classMTBButtonRecord{"MTBButtonRecord", sizeof(MTBButtonRecord),
                                                   &CreateMTBButtonRecord, &MObject::classMObject};

const MClass& MTBButtonRecord::GetClass() const { return classMTBButtonRecord; }

bool MTBButtonRecord::IsEqual(const MObject& other) const {
  // The class test must come first: it makes the static_cast valid.
  return &other.GetClass() == &GetClass() &&
         static_cast<const MTBButtonRecord&>(other).command == command;
}

int MTBButtonRecord::Compare(const MObject& other) const {
  // A reference cast throws std::bad_cast when other is another kind of object.
  const auto& record = dynamic_cast<const MTBButtonRecord&>(other);
  return int(command) - int(record.command);
}

MRef<MObject> MTBButtonRecord::CreateNew() const {
  return MRef<MObject>::Adopt(new MTBButtonRecord);
}

MRef<MObject> MTBButtonRecord::Clone() const {
  return MRef<MObject>::Adopt(new MTBButtonRecord(*this));
}

}  // namespace zelp
