// The Ved-Ozi's life cycle and the operations its brain and markers use.
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

// Checks the fields just read before the base class goes on with them. The attack power has no
// value 0, so its range starts at DAP_FIRST and a 0 falls back to DAP_NOT_ATTACKING; the devil
// states fall back to DS_NOT_EXISTING.
void CVQ1VedOziPuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CVQ1VedOziPuppetEntity::mdPostRead()";
  rvcFixEnum(en_dapAttackPower, DAP_FIRST, DAP_LAST, DAP_NOT_ATTACKING, strOwner, "en_dapAttackPower");
  rvcFixEnum(en_dsDevilState, DS_NOT_EXISTING, DS_LAST, DS_NOT_EXISTING, strOwner, "en_dsDevilState");
  rvcFixEnum(en_dsLastDevilState, DS_NOT_EXISTING, DS_LAST, DS_NOT_EXISTING, strOwner, "en_dsLastDevilState");
  rvcFixEnum(en_dsDevilStateBeforeRegeneration, DS_NOT_EXISTING, DS_LAST, DS_NOT_EXISTING, strOwner,
             "en_dsDevilStateBeforeRegeneration");
  // The coordinates are checked one by one, so a bad one becomes 0 without losing the other two.
  rvcFixFloat(en_vStartPoint.x, 0.0f, strOwner, "en_vStartPoint");
  rvcFixFloat(en_vStartPoint.y, 0.0f, strOwner, "en_vStartPoint");
  rvcFixFloat(en_vStartPoint.z, 0.0f, strOwner, "en_vStartPoint");
  CLeggedPuppetEntity::mdPostRead();
}

// The sensitivities are set before the base class creates the puppet, so whatever runs during
// creation already finds them.
void CVQ1VedOziPuppetEntity::OnCreate(CEntityProperties *pep) {
  en_tsDefaultThreatSensitivity = TS_DEADHORSE;
  en_tsCurrentThreatSensitivity = TS_DEADHORSE;
  CLeggedPuppetEntity::OnCreate(pep);
}

void CVQ1VedOziPuppetEntity::OnUpdateProperties(CEntityProperties *pep) {
  CPuppetEntity::OnUpdateProperties(pep);
  CVQ1VedOziPuppetProperties *pvpp = dynamic_cast<CVQ1VedOziPuppetProperties *>(pep);
  // Without an action link the earlier marker stays; an update does not clear it.
  if (pvpp == nullptr || pvpp->ep_pepAction.Get() == nullptr) return;
  CEntity *pen = pvpp->ep_pepAction.Get()->GetEntity();
  // Only a Ved-Ozi marker can be its action.
  if (pen != nullptr && mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1VedOziMarkerEntity>())) {
    en_penAction = static_cast<CVQ1VedOziMarkerEntity *>(pen);
  }
}

void CVQ1VedOziPuppetEntity::OnDelete(void) { CPuppetEntity::OnDelete(); }

// The model is hidden from the start. The start point is the devil's own place until a brain
// command such as DC_STOP_MOVING puts a marker's place there.
void CVQ1VedOziPuppetEntity::OnBoot(void) {
  CLeggedPuppetEntity::OnBoot();
  if (CModelRenderable *pmr = GetModelRenderable()) pmr->Hide();
  en_vStartPoint = CEntity::GetPlacement().v;
}

// Only the first trigger counts: it leaves DS_NOT_EXISTING, and the test on that state turns later
// ones away. The brain is started only where the authority lies.
INDEX CVQ1VedOziPuppetEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER || netIsClient() || en_dsDevilState != DS_NOT_EXISTING) return 0;
  en_dsDevilState = DS_SCHEDULED_TO_RAISE;
  RegisterWithWorldInfo();
  if (netHasAuthority()) {
    if (CVQ1VedOziBrainEntity *pbr = GetVedOziBrain()) pbr->StartMarkerCommands();
  }
  return 0;
}

// Keeps the devil out of the world info until it fights. The call made on the first trigger comes
// in DS_SCHEDULED_TO_RAISE and so returns here; SetDevilState calls again at every change.
void CVQ1VedOziPuppetEntity::RegisterWithWorldInfo(void) {
  if (en_dsDevilState != DS_ENEMY && en_dsDevilState != DS_SPIRE_FIGHT) return;
  CPuppetEntity::RegisterWithWorldInfo();
}

IDENT CVQ1VedOziPuppetEntity::GetDefaultMechanismName(void) {
  return en_dsDevilState == DS_NOT_EXISTING ? IDENT("BeforeAppear") : IDENT("Default");
}

// The properties are temporary and deleted once the entity exists. An entity that is no brain is
// deleted as well, and both handles are then set from null. The result is TRUE even so, so callers
// must test the handle, as GetVedOziBrain does.
BOOL CVQ1VedOziPuppetEntity::CreateBrain(void) {
  CVQ1VedOziBrainProperties *pbp = new (mdTypeOf<CVQ1VedOziBrainProperties>()) CVQ1VedOziBrainProperties;
  pbp->SetPlacement(en_qvOriginalPlacement);
  CEntity *pen = pbp->CreateEntity();
  obDeleteObject(pbp);
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(pen);
  if (pbr == nullptr && pen != nullptr) pen->Delete();
  en_henBrain = pbr;
  en_henDefaultBrain = pbr;
  return TRUE;
}

// The speed is 15 in the city and 16 without a target. With one it grows with distance: 6 up to 75
// units, 10 at 137.5, where the ratio is 0.5, and 14 from 200 on.
FLOAT CVQ1VedOziPuppetEntity::GetCurrentMaxSpeed(void) {
  if (en_dsDevilState == DS_DESTROYING_CITY) return 15.0f;
  CEntity *penTarget = en_henLookTarget.Get();
  if (penTarget == nullptr) return 16.0f;
  const FLOAT fDistance = Length(penTarget->GetPlacement().v - CEntity::GetPlacement().v);
  // A target at a distance that is no number counts as near.
  const FLOAT fRatio = std::isfinite(fDistance) ? std::clamp((fDistance - 75.0f) / 125.0f, 0.0f, 1.0f) : 0.0f;
  return 6.0f + 8.0f * fRatio;
}

// en_penAction can hold any entity, so the class is tested at every use, and callers get null for
// a missing or foreign one.
CVQ1VedOziMarkerEntity *CVQ1VedOziPuppetEntity::GetActionMarker(void) const {
  CEntity *pen = en_penAction.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1VedOziMarkerEntity>())) return nullptr;
  return static_cast<CVQ1VedOziMarkerEntity *>(pen);
}

CVQ1VedOziBrainEntity *CVQ1VedOziPuppetEntity::GetVedOziBrain(void) {
  CEntity *pen = en_henBrain.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1VedOziBrainEntity>())) return nullptr;
  return static_cast<CVQ1VedOziBrainEntity *>(pen);
}

// Compares with the boss the world info holds at this moment, so the answer can change when
// another puppet is registered.
BOOL CVQ1VedOziPuppetEntity::IsRegisteredBoss(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr && pwie->en_henBoss.Get() == this;
}

// The state must be stored first, because RegisterWithWorldInfo reads it to decide whether the
// devil may register.
void CVQ1VedOziPuppetEntity::SetDevilState(DevilState ds) {
  en_dsDevilState = ds;
  RegisterWithWorldInfo();
}

// The flag chooses between the marker's two links. A missing marker, an empty link or an entity of
// another class ends the call without effect.
void CVQ1VedOziPuppetEntity::DestroyTarget(BOOL bTarget1) {
  CVQ1VedOziMarkerEntity *penMarker = GetActionMarker();
  if (penMarker == nullptr) return;
  CEntity *penTarget = (bTarget1 ? penMarker->en_penToDestroy1 : penMarker->en_penToDestroy2).Get();
  // Only what the framework can destroy; a link may name any entity.
  if (penTarget == nullptr || !mdIsDerivedFrom(penTarget->mdGetDataType(), mdTypeOf<CBaseEntity>())) return;
  if (CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(penTarget)) penBase->Destroy(1);
}

// A null tool adds no entry. The new entry is filled through the reference Push returns, which
// should not be kept past another Push, since growing the array may move its entries.
void CVQ1VedOziPuppetEntity::AddDesiredTool(CCharacterTool *pctTool) {
  if (pctTool == nullptr) return;
  CDesiredCharacterTool &dct = en_adctDesiredCharacterTools.Push();
  dct.dct_pctTool = Ptr<CCharacterTool>(pctTool);
  dct.dct_bImmediatelly = TRUE;
}
