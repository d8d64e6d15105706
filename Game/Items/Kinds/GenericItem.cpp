/*
 * Moves the model path from the level's properties into the entity ahead of the shared item setup,
 * and declares both types for reflection; everything else about the pick-up is the base class's
 * work.
 */
#include "Game/Items/Kinds/GenericItem.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CGenericItemProperties::mdGetDataType(void) const { return mdTypeOf<CGenericItemProperties>(); }
CDataType *CGenericItemEntity::mdGetDataType(void) const { return mdTypeOf<CGenericItemEntity>(); }

void CGenericItemEntity::OnCreate(CEntityProperties *pep) {
  // The base checks the path from the world file before anything opens it.
  if (CGenericItemProperties *pgip = dynamic_cast<CGenericItemProperties *>(pep)) en_strBodyPath = pgip->ep_strBodyPath;
  // Runs last because the base works from en_strBodyPath; properties of another type fail the cast
  // and leave the entity's path as it was.
  CBaseItemEntity::OnCreate(pep);
}

namespace {
constexpr SDeclMember _admGenericItemProperties[] = {
  MD_MEMBER(CGenericItemProperties, ep_strBodyPath, "CString").Display("Model path"),
};
constexpr SDeclRecord _adrGenericItem[] = {
  mdStruct<CGenericItemProperties>("CGenericItemProperties").Base("CBaseItemProperties").Display("Generic item")
    .Members(_admGenericItemProperties),
  mdStruct<CGenericItemEntity>("CGenericItemEntity").Base("CBaseItemEntity").Display("Generic item"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/GenericItem", _adrGenericItem);
