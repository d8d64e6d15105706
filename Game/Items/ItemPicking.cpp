// How a player takes an item: the touch, the networked pick, the pick flow
// with its respawn and stay rules, and hiding and showing again.
#include "Game/Items/BaseItemEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Game/Items/ItemKinds.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/GenericArgStack.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {
// The next think of the world.
constexpr FLOAT ITEM_NEXT_THINK = 0.00001f;
// The one world whose shells at two places go for everybody at once.
constexpr const char *ITEM_SHELLS_WORLD = "Content/BrovikVimo/Levels/Z0_DemoZoziru/ZoziruDemo.wld";

// Exact type match, so a class derived from the shells item would not count. Near measures only x
// and z: a squared distance of at most 0.25 means within 0.5 of (-26, 2048) or (-16, 2048), at
// whatever height. At x = -26.3, z = 2048.3 the sum is 0.09 + 0.09 = 0.18, which passes. The world
// name is compared last, after the cheaper tests.
BOOL IsTheDemoShells(CBaseItemEntity *pen) {
  if (pen->mdGetDataType() != mdTypeOf<CShellsItemEntity>()) return FALSE;
  const Vector3f v = pen->GetPlacement().v;
  const auto Near = [&v](FLOAT fX) { return (v.x - fX) * (v.x - fX) + (v.z - 2048.0f) * (v.z - 2048.0f) <= 0.25f; };
  if (!Near(-26.0f) && !Near(-16.0f)) return FALSE;
  return strCompareNoCase(prjGetWorldFileName().ConstData(), ITEM_SHELLS_WORLD) == 0;
}

// Forwards the call to the clients; a local game has nobody to tell.
void ForwardToClients(IArgumentStack &as, const char *strFunction) {
  // A failed call is only logged, so the caller goes on with its own pick or show even when the
  // clients were not told.
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr || pni->IsLocal()) return;
  CExceptionContext ec;
  netGetFunctionCaller().Call_t(ec, as, IDENT(strFunction), 0);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

// Null for a null puppet, for one without a brain and for one whose brain is not a player's, so
// callers need a single test.
CPlayerBrainEntity *BrainOf(CPuppetEntity *ppup) {
  return ppup != nullptr ? dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get()) : nullptr;
}
}  // namespace

void CBaseItemEntity::OnTouch(const SContactNotification &cn) {
  SBaseEntity::OnTouch(cn);
  // Clients stop here: touching alone never picks on their side, they wait for the call in
  // OnItemPicked.
  if (netIsClient()) return;
  CEntity *penOther = cn.cn_phuOther != nullptr ? cn.cn_phuOther->GetOwner() : nullptr;
  CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(penOther);
  if (ppup == nullptr || !ppup->TestFlag16()) return;
  // Such an item triggers its target by the touch alone, even if the player then cannot take it.
  // The target is cleared before the event goes out, so later touches do not trigger it again.
  // With the flag set, OnPicked triggers the target instead.
  if (!en_bOnlyFirstPlayerPicks) {
    SBaseEntity *penTarget = dynamic_cast<SBaseEntity *>(en_henTarget.Get());
    en_henTarget = Handle<CEntity>();
    // The target may delete this item.
    const Handle<CEntity> henSelf(this);
    if (penTarget != nullptr) SendEntityEvent(this, penTarget, EET_TRIGGER, ppup);
    // The handle no longer resolves once the item is deleted; going on would call methods on a
    // dead object.
    if (henSelf.Get() == nullptr) return;
  }
  if (IsPickableBy(ppup)) OnItemPicked(ppup, OnlyFirstPlayerPicks());
}

BOOL CBaseItemEntity::IsPickableBy(CPlayerPuppetEntity *ppup) {
  if (ppup == nullptr || !ppup->TestFlag16() || IsTemplate()) return FALSE;
  CPlayerBrainEntity *pbr = BrainOf(ppup);
  if (pbr == nullptr || !IsVisibleToPlayer(pbr->en_iPlayer)) return FALSE;
  // In deathmatch need is not asked, so a player with full ammo can still take shells, unless the
  // puppet picks only when needed. In other modes CanBePickedBy decides.
  return (prjIsDeathmatch() && !ppup->en_bPickItemsOnlyWhenNeeded) || CanBePickedBy(ppup);
}

// Runs on both sides. With authority it sends the pick to the clients and then carries it out; on
// a client it acts only on a received call whose sender index is below zero.
void CBaseItemEntity::OnItemPicked(CPlayerPuppetEntity *ppup, INDEX iTakenForAll) {
  // The received-call mark is used up here, whatever the answer.
  INDEX iSender = -1;
  const BOOL bReceived = gieTakeReceivedCall(&iSender);
  if (netHasAuthority()) {
    // Only the server decides picks: a client's call is refused.
    if (bReceived && iSender >= 0) {
      conWarning("Pick of item \"%1\" did not come from the server; ignored.\n", mdGetName());
      return;
    }
    CGenericArgStack as;
    as.PushHandle(CMetaHandle(this, mdGetDataType()));
    as.PushPointer(CMetaPointer(mdTypeOf<CPlayerPuppetEntity>(), ppup));
    // The server's answer travels with the call, so clients do not work out for themselves whether
    // the item goes for everybody.
    as.PushINDEX(iTakenForAll);
    ForwardToClients(as, "OnItemPicked");
    if (ppup == nullptr) return;
    OnPicked(ppup, iTakenForAll != 0);
    return;
  }
  if (!bReceived || iSender >= 0 || ppup == nullptr) return;
  OnPicked(ppup, iTakenForAll != 0);
}

// Overrides such as the ammo item's give their goods first and then call this for the shared part:
// spawner, score, the item's fate, script event and target.
void CBaseItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  if (CSpawnerEntity *pspn = en_henSpawnerWhoSpawnedMe.Get()) pspn->OnSpawneePicked(this, ppup);
  en_henPicker = Handle<CPuppetEntity>(ppup);
  if (!bTakenForAll && IsTheDemoShells(this)) bTakenForAll = TRUE;

  const BOOL bSpawned = en_henSpawnerWhoSpawnedMe.Get() != nullptr;
  if (CGameInfoEntity *pgie = wldGetGameInfo()) {
    pgie->AddScore(GetScoreValue());
    // Spawned items, items with the ID 0xFFFFFFFF and those that skip the record are not marked,
    // though their score has been added above.
    if (en_ulEntityID != 0xFFFFFFFFUL && !bSpawned && !SkipsPickRecord()) {
      pgie->MarkUnableToResurrect(Handle<CEntity>(this));
    }
  }

  // Deathmatch ignores bTakenForAll: a placed item hides and returns after its parameters' respawn
  // time, or 60 without parameters, while a spawned or dynamically created one is deleted.
  if (prjIsDeathmatch()) {
    if (!en_bDynamicallyCreated && !bSpawned) {
      Hide();
      ScheduleThink(en_pbipItemParams.Get() != nullptr ? en_pbipItemParams->bip_fRespawnTime : 60.0f,
                    &mdMethodThunk<&CBaseItemEntity::ScriptUnhide>);
    } else {
      // Deletion waits for a think because the rest of this method still uses the item for the
      // script event, the picker and the target.
      ScheduleThink(ITEM_NEXT_THINK, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    }
  } else if (!bTakenForAll) {
    if (CPlayerBrainEntity *pbr = BrainOf(ppup)) {
      // The item stays in the world and only this player's bit goes: player 3 clears bit 3,
      // turning a mask of 0xFF into 0xF7. The modulo keeps the shift below 32.
      if (pbr->en_iPlayer >= 0) en_ulVisible &= ~(1UL << (pbr->en_iPlayer % 32));
    }
  } else {
    Hide();
    // Both are needed to come back: a respawning item with a time of 0 is deleted like one that
    // does not respawn.
    if (en_bRespawn && en_fCustomRespawnTime > 0.0f) {
      ScheduleThink(en_fCustomRespawnTime, &mdMethodThunk<&CBaseItemEntity::ScriptUnhide>);
    } else {
      ScheduleThink(ITEM_NEXT_THINK, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    }
  }

  const ULONG ulHandle = GetHandle().GetValue();
  // The event object is made only when a handler for this item exists.
  if (scrHasEventHandler(&ulHandle, IDENT("Picked"))) {
    CPickedScriptEvent *pse = scrNewScriptEvent<CPickedScriptEvent>();
    pse->se_henPicker = Handle<CScriptEventPuppet>(ppup);
    scrSignalEvent(&ulHandle, pse);
  }
  if (CPlayerPuppetEntity *ppupPicker = dynamic_cast<CPlayerPuppetEntity *>(en_henPicker.Get())) {
    ppupPicker->NotifyItemPicked(this);
  }
  // The counterpart of the trigger in OnTouch, tied here to a real pick. The target is not
  // cleared, so an item that comes back triggers it again at its next pick.
  if (en_bOnlyFirstPlayerPicks) {
    if (SBaseEntity *penTarget = dynamic_cast<SBaseEntity *>(en_henTarget.Get())) {
      SendEntityEvent(this, penTarget, EET_TRIGGER, ppup);
    }
  }
}

void CBaseItemEntity::Hide(void) {
  if (en_pmrModel != nullptr) en_pmrModel->Hide();
  DeleteMechanism();
  if (en_pfxParticles != nullptr) StopParticleEffect(en_pfxParticles);
  // Clears the bits of all players at once, including those who had not taken the item.
  en_ulVisible = 0;
}

BOOL CBaseItemEntity::Unhide(void) {
  // Only items without a target are tested against the allowed classes, and OnTouch may have
  // cleared the target. On FALSE nothing has been changed yet, so the item stays hidden.
  if (en_henTarget.Get() == nullptr) {
    CGameInfoEntity *pgie = wldGetGameInfo();
    if (pgie != nullptr && !pgie->IsItemClassAllowed(mdGetDataType())) return FALSE;
  }
  if (en_pmrModel != nullptr && (en_pmrModel->as_ulFlags & ASF_INVISIBLE)) en_pmrModel->Show();
  // A model without the hull leaves the item without a mechanism.
  if (en_pmchMechanism == nullptr && !IsTemplate() && HasMechanismHull()) {
    SetupDefaultMechanism();
    // Must follow SetupDefaultMechanism, so that the model is attached to the root of the new
    // mechanism.
    if (en_pboRoot != nullptr && en_pmrModel != nullptr) en_pmrModel->SetParent(en_pboRoot);
  }
  if (en_pfxParticles != nullptr) en_pfxParticles->StartEffect(0);
  // Also gives the item back to players whose single bits OnPicked had cleared.
  en_ulVisible = ITEM_VISIBLE_ALL;
  return TRUE;
}

void CBaseItemEntity::ScriptUnhide(void) {
  // A client shows the item again only when the server tells it to.
  INDEX iSender = -1;
  const BOOL bReceived = gieTakeReceivedCall(&iSender);
  if (netHasAuthority()) {
    if (bReceived && iSender >= 0) {
      conWarning("Showing item \"%1\" again did not come from the server; ignored.\n", mdGetName());
      return;
    }
    CGenericArgStack as;
    as.PushHandle(CMetaHandle(this, mdGetDataType()));
    ForwardToClients(as, "Unhide");
    Unhide();
    return;
  }
  // OnPicked schedules this think on clients too; without a received call it ends here, so a
  // client's own timer cannot show the item early.
  if (!bReceived || iSender >= 0) return;
  Unhide();
}

// Hides the model alone: unlike Hide, it leaves the mechanism, the particles and the visibility
// mask as they are.
void CBaseItemEntity::PickedBy(CEntity *penPicker, BOOL) {
  if (penPicker == nullptr) return;
  if (en_pmrModel != nullptr || GetModelRenderable() != nullptr) GetModelRenderable()->Hide();
}
