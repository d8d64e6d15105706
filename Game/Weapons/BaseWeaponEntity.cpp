// The weapon's life outside its states: construction, the initialisation
// that makes its model, handler, sound and vibration sources and effect
// placement provider, binding to its owner (and finding it again through the
// player index), the entity queries, the checks of what the server or a
// saved game gave, and the deletion.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/WeaponEffectPlacementProvider.h"
#include "Game/Weapons/WeaponStoredValues.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"

CDataType *CBaseWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponEntity>(); }

// At time 0 a new weapon's last shot already lies 100 s back, so the weapon does not look as if it
// had just fired.
Time wpnTimeLongAgo(void) { return timFromSeconds(-100.0f); }

namespace {

// A sound source that belongs to the weapon until an owner sets it up.
CSoundSource *WpnNewSoundSource(CBaseWeaponEntity *pen) {
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  pss->as_penOwner = pen;
  return pss;
}

CVibroSource *WpnNewVibroSource(CBaseWeaponEntity *pen) {
  CVibroSource *pvs = new (mdTypeOf<CVibroSource>()) CVibroSource;
  pvs->as_penOwner = pen;
  return pvs;
}

// Takes the pointer by reference so that the member itself becomes null; a second call on it then
// does nothing.
template<class T> void WpnDeleteAspect(T *&p) {
  if (p != nullptr) obDeleteObject(p);
  p = nullptr;
}

}  // namespace

CBaseWeaponEntity::CBaseWeaponEntity() {
  en_tmLastFire = wpnTimeLongAgo();
  en_tmChargeStartTime = wpnTimeLongAgo();
  en_henThis = Handle<CEntity>(this);
}

// The parts the weapon made are deleted in OnDelete, not here; this only empties the two lists and
// lets go of the parameters.
CBaseWeaponEntity::~CBaseWeaponEntity() {
  en_csoSoundAnimEventsToTerminate.DeleteAll();
  en_csoEffectAnimEventsToTerminate.DeleteAll();
  en_pbwpWeaponParams = nullptr;
  en_pbwrpWeaponRenderingParams = nullptr;
}

void CBaseWeaponEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // The cast gives null for missing properties or those of another kind; owner and hand then keep
  // the values they had.
  if (CBaseWeaponProperties *pbwp = dynamic_cast<CBaseWeaponProperties *>(pep)) {
    en_henOwner = pbwp->ep_henOwner;
    en_bRightHandWeapon = pbwp->ep_bRightHandWeapon;
    // A placed record is content like any other.
    wpnCheckStoredValues(this);
  }
  // The parts come before the owner: SetOwner leads to SetupSoundSources, which skips sources that
  // are still null, so any made later would never be set up for the owner.
  CreateRunTimeParts();
  if (CEntity *penOwner = en_henOwner.Get()) {
    SetOwner(penOwner);
  } else {
    ReacquireOwner();
  }
}

// What the weapon makes for itself in each run; a saved game keeps none
// of it.
void CBaseWeaponEntity::CreateRunTimeParts(void) {
  // The parameters come first because they decide the model and whether there are vibration
  // sources. They may be null: the weapon then gets the empty configuration and no vibration.
  RefreshParams();
  CBaseWeaponParams *pbwp = GetParams();

  CModelInstance *pmi = mdlCreateModelInstance();
  en_hmiWeapon = pmi;
  CModelConfiguration *pmc = pbwp != nullptr ? pbwp->bwp_pmcModel.Get() : nullptr;
  if (pmc == nullptr) {
    conError("Model configuration is not set for %1.\n", mdGetDataType()->GetNameText());
    // Every animation of an empty configuration lasts 0 s, so timed states
    // still end.
    Ptr<CModelConfiguration> pmcEmpty = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    pmi->SetConfiguration(pmcEmpty.Get());
  } else {
    pmi->SetConfiguration(pmc);
  }

  // A weapon may have no part mover; OnPartMoverCreated is called either way.
  if (CMotionHandler *pmh = CreatePartMover()) {
    en_hsaPartMover = pmh;
    pmi->AddMotionHandler(pmh);
  }
  OnPartMoverCreated();

  CWeaponAnimEventHandler *pwaeh = new (mdTypeOf<CWeaponAnimEventHandler>()) CWeaponAnimEventHandler;
  pwaeh->saeh_henEntity = Handle<CEntity>(this);
  en_hwaehAnimEventHandler = pwaeh;

  // This also runs after a restore, when the weapon may be stepping already.
  if (!IsStepping()) StartStepping(0);

  // Sound sources are made in any case, vibration sources only when the parameters name an effect,
  // so users of en_pvsFire and en_pvsCharging must expect null.
  en_pssFire = WpnNewSoundSource(this);
  for (CSoundSource *&pss : en_apssSoundSources) pss = WpnNewSoundSource(this);
  en_pssCharging = WpnNewSoundSource(this);
  if (pbwp != nullptr && pbwp->bwp_pvfxFireVibration.Get() != nullptr) en_pvsFire = WpnNewVibroSource(this);
  if (pbwp != nullptr && pbwp->bwp_pvfxChargingVibration.Get() != nullptr) en_pvsCharging = WpnNewVibroSource(this);

  CWeaponEffectPlacementProvider *pwepp =
    new (mdTypeOf<CWeaponEffectPlacementProvider>()) CWeaponEffectPlacementProvider;
  pwepp->wepp_henWeapon = Handle<CEntity>(this);
  en_hweppEffectPlacementProvider = pwepp;
}

void CBaseWeaponEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // An existing model instance means the parts have been made; going on would make a second set
  // and lose the pointers to the first.
  if (en_hmiWeapon.Get() != nullptr) return;
  CreateRunTimeParts();
  // The model instance is new and plays nothing yet, so an idle weapon has its animation started
  // again.
  if (en_wsState == WS_IDLE) PlayIdleAnim();
  if (CEntity *penOwner = en_henOwner.Get()) {
    SetOwner(penOwner);
  } else {
    ReacquireOwner();
  }
}

// Takes the parts down in an order that leaves no pointer to a deleted one in use: effects end
// while the model and the placement provider still exist, and the base class comes last.
void CBaseWeaponEntity::OnDelete(void) {
  TerminateAllEffectAnimEvents();
  WpnDeleteAspect(en_pvsCharging);
  WpnDeleteAspect(en_pvsFire);
  en_ulFlags |= ENF_ALLOW_CLIENT_DELETE;
  CModelInstance *pmi = en_hmiWeapon.Get();
  // The handle is emptied before the deletion, so code reached during it finds no model instead of
  // a dying one.
  en_hmiWeapon = nullptr;
  mdlDeleteModelInstance(pmi);
  if (CMotionHandler *pmh = en_hsaPartMover.Get()) {
    // The tool's model is not deleted here and may hold the mover as well, so the mover has to be
    // taken out of it before it is deleted.
    if (CModelConfigChild *pmcc = en_hmccToolModelConfigChild.Get()) pmcc->GetModelInstance()->RemoveMotionHandler(pmh);
    obDeleteObject(pmh);
  }
  en_hsaPartMover = nullptr;
  en_hmccToolModelConfigChild = nullptr;
  if (CWeaponAnimEventHandler *pwaeh = en_hwaehAnimEventHandler.Get()) obDeleteObject(pwaeh);
  en_hwaehAnimEventHandler = nullptr;
  // Only cleared, not deleted, and ahead of the sources below, so that it cannot outlast one of
  // them.
  en_pssLoopingFireSoundSource = nullptr;
  WpnDeleteAspect(en_pssFire);
  for (CSoundSource *&pss : en_apssSoundSources) WpnDeleteAspect(pss);
  WpnDeleteAspect(en_pssCharging);
  if (CWeaponEffectPlacementProvider *pwepp = en_hweppEffectPlacementProvider.Get()) obDeleteObject(pwepp);
  en_hweppEffectPlacementProvider = nullptr;
  SBaseEntity::OnDelete();
}

ENetBehavior CBaseWeaponEntity::GetNetBehavior(void) const { return NEB_DYNAMIC; }

// Drawn in its owner's view wherever the owner is.
FLOAT CBaseWeaponEntity::GetRelevantDistance(void) const { return 3e38f; }

// Requests for an aspect are answered by the puppet that holds the weapon; without one there is
// none to give.
CAspect *CBaseWeaponEntity::GetAspect(const IDENT &idName) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  return penOwner != nullptr ? penOwner->GetAspect(idName) : nullptr;
}

void CBaseWeaponEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // Must follow the base call, which takes in the state that is checked here.
  wpnCheckStoredValues(this);
}

void CBaseWeaponEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  wpnCheckStoredValues(this);
}

// ---- Owner ----

CPuppetEntity *CBaseWeaponEntity::GetOwnerPuppet(void) const {
  CEntity *pen = en_henOwner.Get();
  // en_henOwner can hold any entity, so its type is tested before the cast; an owner that is no
  // puppet counts as none.
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CPuppetEntity>())) return nullptr;
  return static_cast<CPuppetEntity *>(pen);
}

// Binds the weapon to a puppet with a player's brain. The handle is set first because
// GetOwnerPuppet reads it, and is emptied again when the owner proves unfit. The brain's player
// index is noted so that ReacquireOwner can find the owner without the handle. A null owner only
// empties the handle; the index and the sources stay as they were.
void CBaseWeaponEntity::SetOwner(CEntity *penOwner) {
  en_henOwner = Handle<CEntity>(penOwner);
  if (penOwner == nullptr) return;
  CPuppetEntity *penPuppet = GetOwnerPuppet();
  CEntity *penBrain = penPuppet != nullptr ? penPuppet->en_henBrain.Get() : nullptr;
  // Only player-controlled puppets hold weapons.
  if (penBrain == nullptr || !mdIsDerivedFrom(penBrain->mdGetDataType(), mdTypeOf<CPlayerBrainEntity>())) {
    en_henOwner = nullptr;
    return;
  }
  en_iPlayer = static_cast<CPlayerBrainEntity *>(penBrain)->en_iPlayer;
  SetupSoundSources();
}

// Finds the owner by en_iPlayer, going from the game info to the player's brain and on to its
// puppet. A missing link ends the search quietly and changes nothing.
void CBaseWeaponEntity::ReacquireOwner(void) {
  // A damaged index finds nobody.
  if (en_iPlayer < 0 || en_iPlayer >= GAME_PLAYER_SLOTS) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  CPlayerBrainEntity *pbr = pgie != nullptr ? pgie->en_ahenPlayers[en_iPlayer].Get() : nullptr;
  CEntity *penPuppet = pbr != nullptr ? static_cast<CEntity *>(pbr->en_henPuppet.Get()) : nullptr;
  if (penPuppet == nullptr || !mdIsDerivedFrom(penPuppet->mdGetDataType(), mdTypeOf<CPuppetEntity>())) return;
  en_henOwner = Handle<CEntity>(penPuppet);
  SetupSoundSources();
  if (mdIsDerivedFrom(penPuppet->mdGetDataType(), mdTypeOf<CPlayerPuppetEntity>())) {
    // The conditional below yields the slot itself, so the assignment replaces the weapon in this
    // weapon's hand and leaves the other hand alone.
    CPlayerPuppetEntity *ppup = static_cast<CPlayerPuppetEntity *>(penPuppet);
    (en_bRightHandWeapon ? ppup->en_henCurrentRightHandWeapon : ppup->en_henCurrentLeftHandWeapon) = Handle<CEntity>(this);
  }
  // SetOwner only binds; this path also brings the weapon up.
  BringUp(FALSE);
}

// Ties the existing sources to the owner and makes none itself, so it can run again for another
// owner.
void CBaseWeaponEntity::SetupSoundSources(void) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr) return;
  FLOAT fFallOff, fHotSpot;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    fFallOff = pggp->ggp_fWeaponSoundFallOff;
    fHotSpot = pggp->ggp_fWeaponSoundHotSpot;
  } else {
    // Without project parameters a default-constructed set supplies both values, so the defaults
    // are kept in one place.
    const CGlobalGameJorrParams ggpDefault;
    fFallOff = ggpDefault.ggp_fWeaponSoundFallOff;
    fHotSpot = ggpDefault.ggp_fWeaponSoundHotSpot;
  }
  CAspect *pasParent = penOwner->GetModelRenderable();
  const QuatVect qvRelative(Quaternion::Identity(), Vector3f(0.0f, 1.5f, -1.0f));
  // The six array entries are written out, while the loops that make and delete them follow the
  // array's size; a longer array needs more entries here.
  CSoundSource *apss[] = {en_pssFire,           en_apssSoundSources[0], en_apssSoundSources[1], en_apssSoundSources[2],
                          en_apssSoundSources[3], en_apssSoundSources[4], en_apssSoundSources[5], en_pssCharging};
  for (CSoundSource *pss : apss) {
    if (pss != nullptr) CSoundSource::Setup(pss, penOwner, pasParent, qvRelative, fHotSpot, fFallOff);
  }
  for (CVibroSource *pvs : {en_pvsFire, en_pvsCharging}) {
    if (pvs == nullptr) continue;
    pvs->as_penOwner = penOwner;
    pvs->SetStrength(1.0f);
    pvs->SetRange(0.1f, 0.1f);
    pvs->SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    pvs->SetRelativePlacement(QuatVect::Identity());
    // Activated last, once owner, strength, range and placement are set.
    pvs->Activate();
  }
}

// Null without parameters, and also when they name no tool for this weapon's hand; callers have to
// test for it.
CCharacterTool *CBaseWeaponEntity::GetHandTool(void) {
  const CBaseWeaponParams *pbwp = en_pbwpWeaponParams.Get();
  if (pbwp == nullptr) return nullptr;
  return en_bRightHandWeapon ? pbwp->bwp_pctRightHandTool.Get() : pbwp->bwp_pctLeftHandTool.Get();
}

// ---- Properties ----

CDataType *CBaseWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponProperties>(); }
