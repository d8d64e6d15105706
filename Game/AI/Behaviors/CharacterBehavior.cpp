#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCharacterBehavior::mdGetDataType(void) const { return mdTypeOf<CCharacterBehavior>(); }

namespace {
constexpr SDeclMember _admCharacterBehavior[] = {
  MD_MEMBER(CCharacterBehavior, cb_baAligment, "EBrainAligment").Display("Aligment"),
  MD_MEMBER(CCharacterBehavior, cb_fActiveRange, "FLOAT").Display("Active range"),
};
constexpr SDeclRecord _adrCharacterBehavior[] = {
  mdStruct<CCharacterBehavior>("CCharacterBehavior").Base("CResource").Members(_admCharacterBehavior),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/CharacterBehavior", _adrCharacterBehavior);
