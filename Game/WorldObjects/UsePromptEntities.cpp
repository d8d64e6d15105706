/*
 * Describes two entity classes, a moving brush and a message holder, to the reflection. Member
 * tables list the reflected fields, the record table ties them to their classes and base, and the
 * block at the end declares it all under one project and path.
 */
#include "Game/WorldObjects/MovingBrushEntity.h"
#include "Game/WorldObjects/MessageHolderEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1MovingBrushEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1MovingBrushEntity>(); }
CDataType *CVQ1MessageHolderEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1MessageHolderEntity>(); }

namespace {
constexpr SDeclMember _admMovingBrush[] = {
  MD_MEMBER(CVQ1MovingBrushEntity, en_henSwitch, mdByIndex(0)),
};
constexpr SDeclMember _admMessageHolder[] = {
  MD_MEMBER(CVQ1MessageHolderEntity, en_pomdMessage, mdByIndex(1)),
  MD_MEMBER(CVQ1MessageHolderEntity, en_bActive, "BOOL"),
  MD_MEMBER(CVQ1MessageHolderEntity, en_fDistance, "FLOAT"),
};
// The handle and smart pointer records carry the numbers that mdByIndex uses in the member tables
// above, so they must be renumbered together.
constexpr SDeclRecord _adrUsePromptEntities[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<COrvantaMessageData>", "COrvantaMessageData"),
  mdStruct<CVQ1MovingBrushEntity>("CVQ1MovingBrushEntity").Base("SBaseEntity").Members(_admMovingBrush),
  mdStruct<CVQ1MessageHolderEntity>("CVQ1MessageHolderEntity").Base("SBaseEntity").Members(_admMessageHolder),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/UsePromptEntities", _adrUsePromptEntities);
