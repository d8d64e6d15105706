// The reflection of the player's brain and puppet.

#include "Game/Player/PlayerBrainEntity.h"
#include "Game/Player/PlayerPuppetEntity.h"
#include "Game/Player/Puppet/PlayerPuppetFunctionDeclarations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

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
  MD_MEMBER(CPlayerPuppetEntity, en_ulCheatFlags, "ULONG"),
  MD_MEMBER(CPlayerPuppetEntity, en_iPing, "INDEX"),
  MD_MEMBER(CPlayerPuppetEntity, en_iArmor, "INDEX"),
  MD_MEMBER(CPlayerPuppetEntity, en_tmLifeAdded, "Time"),
  MD_MEMBER(CPlayerPuppetEntity, en_ctLivesAdded, "INDEX"),
  MD_MEMBER(CPlayerPuppetEntity, en_bLifeAddedByScore, "BOOL"),
  PLAYER_PUPPET_PROFILE_MEMBERS,
};
constexpr SDeclTypeLink _adtlPlayerPuppetMethods[] = {PLAYER_PUPPET_FUNCTION_LINKS};

constexpr SDeclRecord _adrPlayer[] = {
  PLAYER_PUPPET_FUNCTION_RECORDS,
  mdStruct<CPlayerBrainProperties>("CPlayerBrainProperties").Base("SBaseProperties").Display("Player brain"),
  mdStruct<CPlayerBrainEntity>("CPlayerBrainEntity").Base("SBaseEntity").Display("Player brain")
    .Members(_admPlayerBrainEntity),
  mdStruct<CPlayerPuppetProperties>("CPlayerPuppetProperties").Base("SBaseProperties").Display("Player puppet"),
  mdStruct<CPlayerPuppetEntity>("CPlayerPuppetEntity").Base("CPuppetEntity").Display("Player puppet")
    .Members(_admPlayerPuppetEntity).Methods(_adtlPlayerPuppetMethods),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Player", _adrPlayer);
