/*
 * Supplies the root's default placement, the identity, and declares CEntity to the reflection as
 * derived from CObject.
 */
#include "Engine/World/Entity.h"
#include "Engine/Reflection/Declare.h"

void CEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = QuatVect::Identity();
}

static constexpr SDeclRecord _adrEntity[] = {
  mdStruct<CEntity>("CEntity").Base("CObject"),
};
MD_DECLARE_BLOCK("Engine", "World/Entity", _adrEntity);
