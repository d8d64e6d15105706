// The game's destruction data of models as a reflected type.

#include "Game/Destruction/ModelDestructionData.h"
#include "Engine/Reflection/Declare/Declare.h"

// Reports the type of the object itself, so code holding just a CDestructionData pointer can tell
// this data apart.
CDataType *CModelDestructionCustomData::mdGetDataType(void) const { return mdTypeOf<CModelDestructionCustomData>(); }

namespace {

// Pairs each body type's value with its identifier and a readable name. A body type added to the
// enum needs an entry here too, or reflection won't know it.
constexpr SDeclEnumEntry _adeeModelBodyType[] = {
  {MBT_FLESH, "MBT_FLESH", "Flesh"}, {MBT_ROCK, "MBT_ROCK", "Rock"}, {MBT_BONES, "MBT_BONES", "Bones"},
  {MBT_WOOD, "MBT_WOOD", "Wood"}, {MBT_METAL, "MBT_METAL", "Metal"}, {MBT_ICE, "MBT_ICE", "Ice"},
  {MBT_HARD_WOOD, "MBT_HARD_WOOD", "Hard wood"},
};

// Type names are given as text and have to match declared names; "ModelBodyType" is the enum
// record declared below. mdcd_bBodyTypeReported is left out, as it is a running note of what was
// reported and not part of the model's data.
constexpr SDeclMember _admModelDestructionData[] = {
  MD_MEMBER(CModelDestructionCustomData, mdcd_slHealth, "SLONG").Display("Model health"),
  MD_MEMBER(CModelDestructionCustomData, mdcd_mbtBodyType, "ModelBodyType").Display("Body type"),
  MD_MEMBER(CModelDestructionCustomData, mdcd_slRangeDamage, "SLONG").Display("Range damage"),
  MD_MEMBER(CModelDestructionCustomData, mdcd_fForceImpulse, "FLOAT").Display("Force impulse"),
  MD_MEMBER(CModelDestructionCustomData, mdcd_fForceImpulseUpRatio, "FLOAT").Display("Force impulse up ratio"),
  MD_MEMBER(CModelDestructionCustomData, mdcd_fDamageHotSpot, "FLOAT").Display("Range damage hot spot"),
  MD_MEMBER(CModelDestructionCustomData, mdcd_fDamageFalloff, "FLOAT").Display("Range damage fall off"),
  MD_MEMBER(CModelDestructionCustomData, mdcd_dtDamageType, "EDamageType").Display("Damage type"),
};

constexpr SDeclRecord _adrModelDestructionData[] = {
  mdEnum<ModelBodyType>("ModelBodyType", _adeeModelBodyType),
  mdStruct<CModelDestructionCustomData>("CModelDestructionCustomData").Base("CDestructionData").Format(5)
    .Display("Model destruction data").Members(_admModelDestructionData),
};

}  // namespace

// Hands the records to the reflection system; the tables above have no other user here.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Destruction/ModelDestructionData", _adrModelDestructionData);
