// The reflection of the player's brain.

#include "Game/Player/PlayerBrainEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

constexpr SDeclMember _admPlayerBrainEntity[] = {
  MD_MEMBER(CPlayerBrainEntity, en_henPuppet, "Handle<CEntity>"),
  MD_MEMBER(CPlayerBrainEntity, en_iPlayer, "INDEX"),
  MD_MEMBER(CPlayerBrainEntity, en_strPlayerName, "CString"),
  MD_MEMBER(CPlayerBrainEntity, en_bInvulnerablePeriodOnBootActive, "BOOL"),
};
constexpr SDeclRecord _adrPlayer[] = {
  mdStruct<CPlayerBrainProperties>("CPlayerBrainProperties").Base("SBaseProperties").Display("Player brain"),
  mdStruct<CPlayerBrainEntity>("CPlayerBrainEntity").Base("SBaseEntity").Display("Player brain")
    .Members(_admPlayerBrainEntity),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Player", _adrPlayer);
