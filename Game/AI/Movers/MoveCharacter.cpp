#include "Game/AI/Movers/MoveCharacter.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *SMoveCharacter::mdGetDataType(void) const { return mdTypeOf<SMoveCharacter>(); }

SMoveCharacter *SMoveCharacter::Clone(void) const {
  SMoveCharacter *pmc = memNewTypedObject<SMoveCharacter>(mdTypeOf<SMoveCharacter>());
  pmc->mc_fSpeedMultiplier = mc_fSpeedMultiplier;
  return pmc;
}

void aiDeleteMover(SMoveCharacter *pmc) {
  if (pmc != nullptr) obDeleteObject(pmc);
}

SMoveCharacter *aiCloneMover(const SMoveCharacter *pmc) { return pmc != nullptr ? pmc->Clone() : nullptr; }

namespace {
constexpr SDeclMember _admMoveCharacter[] = {
  MD_MEMBER(SMoveCharacter, mc_fSpeedMultiplier, "FLOAT").Display("Speed multiplier"),
};
constexpr SDeclRecord _adrMoveCharacter[] = {
  mdStruct<SMoveCharacter>("SMoveCharacter").Display("Moving type").Members(_admMoveCharacter),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/MoveCharacter", _adrMoveCharacter);
