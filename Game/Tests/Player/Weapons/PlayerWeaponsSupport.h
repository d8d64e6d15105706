#pragma once
// For the tests of the player's weapons: a player in a test world whose
// weapon and weapon-item classes are registered, carrying the weapons a
// test gives it; weapons that note what their owner asks of them; the
// random generator put back afterwards.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Game/Tests/Weapons/Support/WeaponKindClasses.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include <string>
#include <vector>

// A weapon the test puts into a hand itself: it notes the button calls and
// answers busy while the test says so.
class CNotingWeapon : public CBaseWeaponEntity {
public:
  BOOL nw_bBusy = FALSE;
  std::vector<std::string> nw_astrCalls;
  // Where the weapons of both hands note their releases in turn.
  std::vector<std::string> *nw_pastrReleases = nullptr;
  BOOL IsBusy(void) override { return nw_bBusy; }
  void FirePressed(void) override { nw_astrCalls.push_back("fire pressed"); }
  void FireReleased(void) override {
    nw_astrCalls.push_back("fire released");
    if (nw_pastrReleases != nullptr) nw_pastrReleases->push_back(en_bRightHandWeapon ? "right" : "left");
  }
  void GoIdle(void) override { nw_astrCalls.push_back("go idle"); }
  void AltFirePressed(void) override { nw_astrCalls.push_back("alt pressed"); }
  void AltFireReleased(void) override { nw_astrCalls.push_back("alt released"); }
  // Fires from a metre ahead of the view and lifts the view by half a metre.
  void GetFirePlacement(QuatVect &qvPlacement) override {
    qvPlacement = GetOwnerPuppet()->GetOriginPlacement(0);
    qvPlacement.v += Vector3f(0, 0, -1);
  }
  void AdjustOwnerViewPlacement(QuatVect &qvView) override { qvView.v.y += 0.5f; }
};

class PlayerWeaponsFixture : public GameInfoFixture {
protected:
  CPlayerPuppetEntity *pw_ppup = nullptr;
  SRandomState pw_rsSaved{};

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    pw_rsSaved = mth_rsRandom;
    RegisterClass("CBaseWeaponEntity", "CBaseWeaponProperties", 0x10005);
    RegisterClass("CWeaponItemEntity", "CWeaponItemProperties", 0x17001);
    // What dropped colts and tommy guns become.
    RegisterClass("CColtItemEntity", "CColtItemProperties", 0x17033);
    RegisterClass("CTommyGunItemEntity", "CTommyGunItemProperties", 0x17403);
    twkRegisterKindClasses(ecf_prfModule);
    pw_ppup = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
    // Booting it drew a weapon; each test starts with empty hands.
    pw_ppup->DeleteHandWeapons();
    for (WeaponIndex *pwi : {&pw_ppup->en_wiLastSelectedWeapon, &pw_ppup->en_wiDesiredRightHandWeapon,
                             &pw_ppup->en_wiDesiredLeftHandWeapon}) {
      *pwi = WI_NONE;
    }
  }
  void TearDown(void) override {
    mth_rsRandom = pw_rsSaved;
    GameInfoFixture::TearDown();
  }
  // The player carries exactly these weapons and ctAmmo of every ammunition.
  void Carry(const std::vector<WeaponIndex> &awi, INDEX ctAmmo = 50) {
    ULONG ulWeapons = 0;
    for (const WeaponIndex wi : awi) ulWeapons |= 1UL << wi;
    pw_ppup->en_piPlayerInventory.pi_ulWeapons.Set((SLONG)ulWeapons);
    for (CSyncedSLONG &sl : pw_ppup->en_piPlayerInventory.pi_aslAmmoQuantity) sl.Set(ctAmmo);
  }
  void SetAmmo(AmmoIndex ai, INDEX ct) { pw_ppup->en_piPlayerInventory.pi_aslAmmoQuantity[ai].Set(ct); }
  // One step of the world (the weapons step in it), ending with the
  // deletions asked for during it.
  void Step(void) {
    StepTo(Now() + ectDelay(0.05f));
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  CBaseWeaponEntity *Hand(PlayerHand ph) const { return pw_ppup->GetHandWeapon(ph); }
  // A noting weapon of the index put straight into the hand.
  CNotingWeapon *PutNotingWeapon(PlayerHand ph, WeaponIndex wi) {
    CNotingWeapon *pen = memNewTypedObject<CNotingWeapon>(mdTypeOf<CBaseWeaponEntity>());
    wldAddEntity(pen);
    pen->en_wiWeaponIndex = wi;
    pen->en_bRightHandWeapon = ph == PH_RIGHT_HAND;
    pen->en_henOwner = Handle<CEntity>(pw_ppup);
    (ph == PH_RIGHT_HAND ? pw_ppup->en_henCurrentRightHandWeapon : pw_ppup->en_henCurrentLeftHandWeapon) =
      Handle<CEntity>(pen);
    return pen;
  }
  // The live entities of the world of that type.
  template<class T> std::vector<T *> EntitiesOf(void) const {
    std::vector<T *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      CEntity *pen = ecf_pwo->wo_cenEntities[i];
      if (pen != nullptr && !pen->IsBeingDeleted() && mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<T>())) {
        apen.push_back(static_cast<T *>(pen));
      }
    }
    return apen;
  }
};
