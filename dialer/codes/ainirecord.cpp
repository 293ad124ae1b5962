// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/codes/ainirecord.h"

namespace zelp {
namespace {

MObject* CreateAIniRecord() { return new AIniRecord(); }

}  // namespace

const MClass AIniRecord::classAIniRecord{"AIniRecord", sizeof(AIniRecord), &CreateAIniRecord,
                                         &MObject::classMObject};

const MClass& AIniRecord::GetClass() const { return classAIniRecord; }

std::string AIniRecord::Dump() const {
  return "AIniRecord(" + std::string(code_.View()) + "=" + std::string(text_.View()) + ")";
}

// Only the field that the shared flag picks is looked at, so two records with one code and
// different texts are equal in code order. The cast is to a reference, so an object of another
// class throws std::bad_cast instead of being compared as a record.
int AIniRecord::Compare(const MObject& other) const {
  const auto& record = dynamic_cast<const AIniRecord&>(other);
  return sortByText_ ? MString::CompareTexts(text_.View(), record.text_.View())
                     : MString::CompareTexts(code_.View(), record.code_.View());
}

MRef<MObject> AIniRecord::CreateNew() const { return MakeRef<AIniRecord>(); }

// The copy carries both strings, where CreateNew gives a record with both empty.
MRef<MObject> AIniRecord::Clone() const { return MakeRef<AIniRecord>(code_, text_); }

}  // namespace zelp
