#pragma once
// For the tests of the weapon's life: the player of the player-weapons
// fixture and weapons made for it as its owner makes them, with a model
// whose animations are "Idle" (1 s), "Activate" (0.5 s), "Fire" (0.3 s) and
// "Boring" (2 s, when asked for), and parameters the test may change. The
// weapons answer the firing queries as the test says and note where a run
// of shots would begin.

#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Weapons/WeaponStoredValues.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <string>
#include <vector>

class CLcWeapon : public CBaseWeaponEntity {
public:
  // The parameters the next weapon takes.
  static inline Ptr<CBaseWeaponParams> lw_pbwpNext;
  // The flag word at the end of the last weapon's OnDelete.
  static inline ULONG lw_ulFlagsAtDelete = 0;
  // Makes a spinning part when the next weapon is created.
  static inline BOOL lw_bNextHasPartMover = FALSE;
  BOOL lw_bCanFire = TRUE;
  INDEX lw_ctSpins = 0;
  INDEX lw_ctPartMoverHooks = 0;
  BOOL lw_bFireHeld = FALSE;
  std::vector<WeaponState> lw_awsFiringBegun;

  void RefreshParams(void) override {
    en_pbwpWeaponParams = lw_pbwpNext;
    en_pbwrpWeaponRenderingParams =
      Ptr<CBaseWeaponRenderingParams>(new (mdTypeOf<CBaseWeaponRenderingParams>()) CBaseWeaponRenderingParams);
  }
  CMotionHandler *CreatePartMover(void) override {
    return lw_bNextHasPartMover ? new (mdTypeOf<CMotionHandler>()) CMotionHandler : nullptr;
  }
  void OnPartMoverCreated(void) override { lw_ctPartMoverHooks++; }
  void UpdateSpinning(void) override { lw_ctSpins++; }
  BOOL CanFire(void) override { return lw_bCanFire; }
  BOOL IsFireHeld(void) override { return lw_bFireHeld; }
  BOOL BeginFiring(BOOL *) override {
    lw_awsFiringBegun.push_back(en_wsState);
    return TRUE;
  }
  void OnDelete(void) override {
    CBaseWeaponEntity::OnDelete();
    lw_ulFlagsAtDelete = en_ulFlags;
  }
};

class WeaponLifecycleFixture : public PlayerWeaponsFixture {
protected:
  Ptr<CModelConfiguration> wl_pmc;
  Ptr<CBaseWeaponParams> wl_pbwp;

  void SetUp(void) override {
    PlayerWeaponsFixture::SetUp();
    wpnForgetReportedValues();
    wl_pbwp = new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams;
    wl_pmc = NewModel(TRUE);
    wl_pbwp->bwp_pmcModel = wl_pmc;
    CLcWeapon::lw_pbwpNext = wl_pbwp;
    // The fixture's player has not been born into the game; its weapons
    // work only for a living owner.
    pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  }
  void TearDown(void) override {
    CLcWeapon::lw_pbwpNext = nullptr;
    CLcWeapon::lw_ulFlagsAtDelete = 0;
    CLcWeapon::lw_bNextHasPartMover = FALSE;
    wpnForgetReportedValues();
    PlayerWeaponsFixture::TearDown();
  }
  static Ptr<CModelConfiguration> NewModel(BOOL bBoring) {
    Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    CAnimSet *pas = mdlNewAnimSet();
    atsAddAnimation(pas, "Idle", 0, 10, 10.0f);
    atsAddAnimation(pas, "Activate", 0, 5, 10.0f);
    atsAddAnimation(pas, "Fire", 0, 3, 10.0f);
    if (bBoring) atsAddAnimation(pas, "Boring", 0, 20, 10.0f);
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    return pmc;
  }
  // A weapon made the way its owner makes it (not yet brought up).
  CLcWeapon *NewWeapon(CEntity *penOwner, BOOL bRightHand = TRUE) {
    CBaseWeaponProperties *pbwp = new (mdTypeOf<CBaseWeaponProperties>()) CBaseWeaponProperties;
    pbwp->ep_henOwner = Handle<CEntity>(penOwner);
    pbwp->ep_bRightHandWeapon = bRightHand;
    CLcWeapon *pen = memNewTypedObject<CLcWeapon>(mdTypeOf<CBaseWeaponEntity>());
    // As a kind's constructor sets it.
    pen->en_wiWeaponIndex = WI_COLT;
    wldAddEntity(pen);
    pen->OnCreate(pbwp);
    obDeleteObject(pbwp);
    return pen;
  }
  // A weapon in the player's hand, up and idle.
  CLcWeapon *HeldWeapon(BOOL bRightHand = TRUE) {
    CLcWeapon *pen = NewWeapon(pw_ppup, bRightHand);
    (bRightHand ? pw_ppup->en_henCurrentRightHandWeapon : pw_ppup->en_henCurrentLeftHandWeapon) = Handle<CEntity>(pen);
    pen->BringUp(TRUE);
    Step();
    return pen;
  }
  FFunctionThunk Pending(CBaseWeaponEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, mdTypeOf<CBaseWeaponEntity>(), ptm);
  }
  // Whether the newest state of the weapon model's queue plays the animation.
  static BOOL Plays(CBaseWeaponEntity *pen, const char *strAnim) {
    CModelInstance *pmi = pen->en_hmiWeapon.Get();
    return pmi != nullptr && CAnimQueue::FindAnim(&pmi->mi_aqAnimQueue, IDENT(strAnim)).pa_ulAnim != (ULONG)-1;
  }
  static FLOAT Seconds(const Time &tm) { return timToSeconds(tm); }
};
