// Which hulls of mechanisms never meet: two hulls of one part, parts whose
// pair the intercollision table marks, and mechanisms related to each other.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Hulls/Hull.h"
#include <algorithm>

BOOL CMechanism::ArePartsExcluded(INDEX iPartA, INDEX iPartB) const {
  if (iPartA < 0 || iPartB < 0 || iPartA == iPartB) return FALSE;
  // A triangular bit table: the pair i < j is bit i + j (j - 1) / 2, eight
  // to a byte from the lowest bit. Bits beyond the table are clear.
  const SQUAD i = std::min(iPartA, iPartB), j = std::max(iPartA, iPartB);
  const SQUAD sqBit = i + j * (j - 1) / 2;
  if (sqBit / 8 >= mch_aubIntercollisionTable.Count()) return FALSE;
  return (mch_aubIntercollisionTable[(INDEX)(sqBit / 8)] >> (sqBit % 8)) & 1;
}

BOOL phyMechanismsExcludeHulls(const CHull &huA, const CHull &huB) {
  const CMechanism *pmchA = huA.hu_pmchMechanism;
  const CMechanism *pmchB = huB.hu_pmchMechanism;
  if (pmchA == nullptr || pmchB == nullptr) return FALSE;
  if (pmchA != pmchB) return pmchA->IsRelatedTo(pmchB);
  return huA.hu_iPartIndex == huB.hu_iPartIndex || pmchA->ArePartsExcluded(huA.hu_iPartIndex, huB.hu_iPartIndex);
}

void CMechanism::AddIgnoredMechanism(CMechanism *pmchOther) {
  if (pmchOther == nullptr || pmchOther == this) return;
  // Clear takes one entry out of the other's list: a second entry would
  // outlive this mechanism there.
  if (!mch_cmechIgnoreList.Contains(pmchOther)) mch_cmechIgnoreList.Add(pmchOther);
  if (!pmchOther->mch_cmechIgnoreList.Contains(this)) pmchOther->mch_cmechIgnoreList.Add(this);
}
