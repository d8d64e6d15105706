// The environment damager and its placed record as the reflection sees
// them, and the repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CDataType *CEnvironmentDamagerProperties::mdGetDataType(void) const {
  return mdTypeOf<CEnvironmentDamagerProperties>();
}
CDataType *CEnvironmentDamagerEntity::mdGetDataType(void) const { return mdTypeOf<CEnvironmentDamagerEntity>(); }

// Each corner that is no finite number takes the default box's.
static void EnvironmentDamagerSafeBox(Box3f &box, const char *strClass, const char *strMember) {
  // Repeats the default box that the header gives both the properties and the entity; all three
  // have to change together.
  const Box3f boxDefault(-5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f);
  // Both arrays list the coordinates in the same order, because the loop pairs them by index. The
  // pointers let it write straight into the caller's box.
  FLOAT *apf[6] = {&box.x0, &box.y0, &box.z0, &box.x1, &box.y1, &box.z1};
  const FLOAT afDefault[6] = {boxDefault.x0, boxDefault.y0, boxDefault.z0, boxDefault.x1, boxDefault.y1, boxDefault.z1};
  // Coordinates are repaired one by one, so finite ones survive: an x0 that is not a number beside
  // an x1 of 2 gives an x range from -5 to 2.
  for (INDEX i = 0; i < 6; i++) *apf[i] = gmSafeFloat(*apf[i], afDefault[i], strClass, strMember);
}

void CEnvironmentDamagerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  EnvironmentDamagerSafeBox(ep_boxEnvironment, "CEnvironmentDamagerProperties", "ep_boxEnvironment");
  // EDT_FREEZING is the sole enumerator, so it fills every enum argument here, and a stored 7
  // becomes 0. A new type has to be added to this call, to the entity's call below and to the
  // entry table.
  ep_edtType = (EnvironmentDamagerType)gmSafeEnum(ep_edtType, EDT_FREEZING, EDT_FREEZING, EDT_FREEZING,
                                                  "CEnvironmentDamagerProperties", "ep_edtType");
}

// The entity holds its own box and type, copied in OnCreate and read back separately from the
// properties, so repairing the placed record alone would not cover it. The names passed along
// identify the entity's members.
void CEnvironmentDamagerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  EnvironmentDamagerSafeBox(en_boxEnvironment, "CEnvironmentDamagerEntity", "en_boxEnvironment");
  en_edtType = (EnvironmentDamagerType)gmSafeEnum(en_edtType, EDT_FREEZING, EDT_FREEZING, EDT_FREEZING,
                                                  "CEnvironmentDamagerEntity", "en_edtType");
}

namespace {
constexpr SDeclEnumEntry _adeeEnvironmentDamagerType[] = {
  {EDT_FREEZING, "EDT_FREEZING", "Freezing"},
};
// The enum type is named by a string here, which has to match the name given to mdEnum in the
// record table below.
constexpr SDeclMember _admEnvironmentDamagerProperties[] = {
  MD_MEMBER(CEnvironmentDamagerProperties, ep_boxEnvironment, "Box3f").Display("Environment area"),
  MD_MEMBER(CEnvironmentDamagerProperties, ep_edtType, "EnvironmentDamagerType").Display("Type"),
  MD_MEMBER(CEnvironmentDamagerProperties, ep_bHealing, "BOOL").Display("Healing"),
};
constexpr SDeclMember _admEnvironmentDamager[] = {
  // Saved: the marker holds the area's placement, which a loaded level and a
  // restored game keep.
  MD_MEMBER(CEnvironmentDamagerEntity, en_hre, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CEnvironmentDamagerEntity, en_boxEnvironment, "Box3f"),
  MD_MEMBER(CEnvironmentDamagerEntity, en_edtType, "EnvironmentDamagerType"),
  MD_MEMBER(CEnvironmentDamagerEntity, en_bHealing, "BOOL"),
};
// The handle record carries number 0, which en_hre refers to through mdByIndex(0).
constexpr SDeclRecord _adrEnvironmentDamager[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdEnum<EnvironmentDamagerType>("EnvironmentDamagerType", _adeeEnvironmentDamagerType),
  mdStruct<CEnvironmentDamagerProperties>("CEnvironmentDamagerProperties").Base("SBaseProperties")
    .Display("Environment damager").Members(_admEnvironmentDamagerProperties),
  mdStruct<CEnvironmentDamagerEntity>("CEnvironmentDamagerEntity").Base("SBaseEntity").Display("Environment damager")
    .Members(_admEnvironmentDamager),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/EnvironmentDamagerEntity", _adrEnvironmentDamager);
