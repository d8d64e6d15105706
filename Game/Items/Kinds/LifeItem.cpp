/*
 * Gives all players a life when one of them picks the item up: the base handles the pick, then the
 * side with authority has the game's information entity add the lives.
 */
#include "Game/Items/Kinds/LifeItem.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/NetworkState.h"

CDataType *CLifeItemProperties::mdGetDataType(void) const { return mdTypeOf<CLifeItemProperties>(); }
CDataType *CLifeItemEntity::mdGetDataType(void) const { return mdTypeOf<CLifeItemEntity>(); }

CLifeItemEntity::CLifeItemEntity() { en_strBodyPath = "VEDOContent/BrovikVimo/Models/Items/PowerUps/ExtraLife_Item.mdl"; }

void CLifeItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  // Runs before the authority test, so the shared pick handling also happens on a client; only the
  // lives are held back there.
  CBaseItemEntity::OnPicked(ppup, bTakenForAll);
  // The clients learn of the lives from the players' own calls.
  if (!netHasAuthority()) return;
  // Without the game's information the pick still stands, but no lives are added.
  if (CGameInfoEntity *pgie = wldGetGameInfo()) pgie->AddLifeToAllPlayers(FALSE);
}

namespace {
constexpr SDeclRecord _adrLifeItem[] = {
  mdStruct<CLifeItemProperties>("CLifeItemProperties").Base("CBaseItemProperties").Display("Life item"),
  mdStruct<CLifeItemEntity>("CLifeItemEntity").Base("CBaseItemEntity").Display("Life item"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/LifeItem", _adrLifeItem);
