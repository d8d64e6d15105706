// The reflection of the player's brain and puppet.

#include "Game/Player/PlayerBrainEntity.h"
#include "Game/Player/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr SDeclMember _admPlayerBrainEntity[] = {
  MD_MEMBER(CPlayerBrainEntity, en_henPuppet, "Handle<CEntity>"),
  MD_MEMBER(CPlayerBrainEntity, en_iPlayer, "INDEX"),
  MD_MEMBER(CPlayerBrainEntity, en_strPlayerName, "CString"),
  MD_MEMBER(CPlayerBrainEntity, en_bInvulnerablePeriodOnBootActive, "BOOL"),
};
constexpr SDeclMember _admPlayerPuppetEntity[] = {
  MD_MEMBER(CPlayerPuppetEntity, en_strCurrentPlayerName, "CString"),
  MD_MEMBER(CPlayerPuppetEntity, en_slDeaths, "SLONG"),
  MD_MEMBER(CPlayerPuppetEntity, en_henCurrentCamera, "Handle<CEntity>"),
  MD_MEMBER(CPlayerPuppetEntity, en_henRide, "Handle<CEntity>"),
  MD_MEMBER(CPlayerPuppetEntity, en_henOperator, "Handle<CEntity>"),
  MD_MEMBER(CPlayerPuppetEntity, en_ulPlayerFlags, "ULONG"),
};

constexpr SDeclRecord _adrPlayer[] = {
  mdStruct<CPlayerBrainProperties>("CPlayerBrainProperties").Base("SBaseProperties").Display("Player brain"),
  mdStruct<CPlayerBrainEntity>("CPlayerBrainEntity").Base("SBaseEntity").Display("Player brain")
    .Members(_admPlayerBrainEntity),
  mdStruct<CPlayerPuppetProperties>("CPlayerPuppetProperties").Base("SBaseProperties").Display("Player puppet"),
  mdStruct<CPlayerPuppetEntity>("CPlayerPuppetEntity").Base("CPuppetEntity").Display("Player puppet")
    .Members(_admPlayerPuppetEntity),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Player", _adrPlayer);
