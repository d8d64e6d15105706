#include "Game/Menus/CreditsScreen.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMSCredits::mdGetDataType(void) const { return mdTypeOf<CMSCredits>(); }

static constexpr SDeclRecord _adrCreditsScreen[] = {
  mdStruct<CMSCredits>("CMSCredits").Base("CMenuScreen"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/CreditsScreen", _adrCreditsScreen);
