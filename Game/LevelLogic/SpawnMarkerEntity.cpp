/*
 * Gives the spawn marker its reflected types and its place in the world. OnCreate takes the
 * placement from the placed properties, and the member table lists it for the reflection.
 */
#include "Game/LevelLogic/SpawnMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSpawnMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CSpawnMarkerProperties>(); }
CDataType *CSpawnMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CSpawnMarkerEntity>(); }

void CSpawnMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Without properties the placement stays as it was, the identity unless SetPlacement has changed
  // it.
  if (pep != nullptr) en_qvPlacement = pep->GetAbsolutePlacement();
}

namespace {
// The marker keeps its place in a saved level.
constexpr SDeclMember _admSpawnMarkerEntity[] = {
  MD_MEMBER(CSpawnMarkerEntity, en_qvPlacement, "QuatVect"),
};

constexpr SDeclRecord _adrSpawnMarker[] = {
  mdStruct<CSpawnMarkerProperties>("CSpawnMarkerProperties").Base("SBaseProperties").Display("Spawn marker"),
  mdStruct<CSpawnMarkerEntity>("CSpawnMarkerEntity").Base("SBaseEntity").Display("Spawn marker")
    .Members(_admSpawnMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/SpawnMarkerEntity", _adrSpawnMarker);
