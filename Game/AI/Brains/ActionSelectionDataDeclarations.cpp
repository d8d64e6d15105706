// The reflected action-selection data (runtime state, never saved) and the
// medium enumeration it names.
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Each entry holds the value, its name in code and a readable label.
constexpr SDeclEnumEntry _adeeDipContent[] = {
  {DC_LAND, "DC_LAND", "Land"},
  {DC_AIR, "DC_AIR", "Air"},
  {DC_WATER, "DC_WATER", "Water"},
};

// Shortens the rows below to member and type; it is undefined right after them so that the short
// name does not reach further.
#define ASD(m, t) MD_MEMBER(CActionSelectionData, m, t)
// A type is given by name or, for pointers, by its number in the record table:
// asd_pcbaCurrentState has mdByIndex(1), which is CCharacterState*. A new pointer member of
// another type needs a numbered record there too.
constexpr SDeclMember _admActionSelectionData[] = {
  ASD(asd_pbenCharacterBrain, mdByIndex(0)),
  ASD(asd_idState, "IDENT"),
  ASD(asd_idAIMoment, "IDENT"),
  ASD(asd_idCurrentArea, "IDENT"),
  ASD(asd_pcbaCurrentState, mdByIndex(1)),
  ASD(asd_pcbaCurrentArea, mdByIndex(2)),
  ASD(asd_pbaSelectedAction, mdByIndex(3)),
  ASD(asd_fAreaRatio, "FLOAT"),
  ASD(asd_fFoeDistance, "FLOAT"),
  ASD(asd_fDistanceRatio, "FLOAT"),
  ASD(asd_fInnerAreaDistance, "FLOAT"),
  ASD(asd_fAreaDistance, "FLOAT"),
  ASD(asd_fOuterAreaDistance, "FLOAT"),
  ASD(asd_fHealthRatio, "FLOAT"),
  ASD(asd_fRnd, "FLOAT"),
  ASD(asd_dcDipContent, "DipContent"),
};
#undef ASD

// The numbers 0 to 3 are those the member rows refer to; changing one here alone would give a
// member the wrong pointer type.
constexpr SDeclRecord _adrActionSelectionData[] = {
  mdPointerType(0, "CEntity*", "CEntity"),
  mdPointerType(1, "CCharacterState*", "CCharacterState"),
  mdPointerType(2, "CCustomBehaviorArea*", "CCustomBehaviorArea"),
  mdPointerType(3, "CBehaviorAction*", "CBehaviorAction"),
  mdEnum<DipContent>("DipContent", _adeeDipContent),
  mdStruct<CActionSelectionData>("CActionSelectionData").Members(_admActionSelectionData),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/ActionSelectionData", _adrActionSelectionData);
