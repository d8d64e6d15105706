/*
 * Declares the reflection of the moving brush with its switch handle as the one listed member,
 * whose type is found through index 0 of the same record block.
 */
#include "Game/WorldObjects/Movers/MovingBrushEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1MovingBrushEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1MovingBrushEntity>(); }

namespace {
constexpr SDeclMember _admMovingBrush[] = {
  MD_MEMBER(CVQ1MovingBrushEntity, en_henSwitch, mdByIndex(0)),
};
constexpr SDeclRecord _adrUsePromptEntities[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CVQ1MovingBrushEntity>("CVQ1MovingBrushEntity").Base("SBaseEntity").Members(_admMovingBrush),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/UsePromptEntities", _adrUsePromptEntities);
