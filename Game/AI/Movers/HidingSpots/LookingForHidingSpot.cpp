#include "Game/AI/Movers/HidingSpots/LookingForHidingSpot.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMCLookingForHidingSpot::mdGetDataType(void) const { return mdTypeOf<CMCLookingForHidingSpot>(); }

CMCLookingForHidingSpot::CMCLookingForHidingSpot() { mc_bLookAtFoe = FALSE; }
CMCLookingForHidingSpot::~CMCLookingForHidingSpot() = default;

CharacterMoverResult CMCLookingForHidingSpot::MoveStep(void) { return CMR_REPLACE_ME; }
void CMCLookingForHidingSpot::SelectHidingSpot(void) {}

namespace {
constexpr SDeclRecord _adrLookingForHidingSpot[] = {
  mdStruct<CMCLookingForHidingSpot>("CMCLookingForHidingSpot").Base("SMoveCharacter")
    .Display("Looking for hiding spot"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/LookingForHidingSpot", _adrLookingForHidingSpot);
