/*
 * Gives the plain brain its fallbacks: a view angle read from the game-wide parameters, damage and
 * kill notices that do nothing, and a death handed straight to the puppet. The declarations at the
 * end make its two handles known to reflection.
 */
#include "Game/AI/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBrainEntity::mdGetDataType(void) const { return mdTypeOf<CBrainEntity>(); }

FLOAT CBrainEntity::GetFieldOfView(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // Without game parameters the brain sees all round.
  return pggp != nullptr ? pggp->ggp_fCharacterFOV : 360.0f;
}

void CBrainEntity::OnPuppetDamaged(const Handle<CEntity> &, SLONG) {}
void CBrainEntity::OnKilledPuppetOf(CBrainEntity *) {}

void CBrainEntity::OnPuppetDeath(SDamage &) {
  // An empty handle, or one to an entity that is no puppet, fails the cast and the death goes no
  // further.
  if (CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get())) pen->OnDeath();
}

namespace {
// mdByIndex(n) points at the handle type numbered n in the record table below, so the two
// numberings must agree.
constexpr SDeclMember _admBrainEntity[] = {
  MD_MEMBER(CBrainEntity, en_henPuppet, mdByIndex(0)),
  MD_MEMBER(CBrainEntity, en_henFoeManager, mdByIndex(1)).Display("Foe manager"),
};
constexpr SDeclRecord _adrBrain[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CFoeManagerEntity>", "CFoeManagerEntity"),
  mdStruct<CBrainEntity>("CBrainEntity").Base("SBaseEntity").Members(_admBrainEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BrainEntity", _adrBrain);
