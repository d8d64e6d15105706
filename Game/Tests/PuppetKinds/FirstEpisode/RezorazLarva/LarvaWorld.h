#pragma once
// A larva in the puppet test world: a box body with the bones
// "LeftLaserOrigin" and "RightLaserOrigin" half a metre to each side and
// a metre ahead, hidden arm children "L_Arm" and "R_Arm", and its
// animations made in code ("ToRecharging" 0.5 s, "FromRecharging" 0.3 s,
// "SpikeRotate" 0.8 s). It has 1000 health. Grid markers stand where the
// test puts them; a foe walker's brain can be made its foe; a charger with
// one battery can stand near it. The random generator is put back.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/WorldObjects/FirstEpisode/LarvaChargerEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <vector>

// A grid marker standing where the test puts it.
class CLarvaTestMarker : public CVQ1NavigationMarkerEntity {
public:
  QuatVect ltm_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  void GetPlacement(QuatVect &qv) const override { qv = ltm_qvPlacement; }
};

// An entity that keeps the damage it receives.
class CLarvaTestTarget : public SBaseEntity {
public:
  std::vector<CDamage> ltt_admg;
  CDataType *mdGetDataType(void) const override;
  void OnReceiveDamage(CDamage &dmg) override { ltt_admg.push_back(dmg); }
};

class LarvaWorldFixture : public PuppetWorldFixture {
protected:
  static constexpr SLONG LW_HEALTH = 1000;
  SRandomState lw_rsSaved{};
  std::vector<CEntityProperties *> lw_apep;
  CFoeManagerEntity *lw_pfm = nullptr;
  std::vector<Handle<CEntity>> lw_ahenBrains;  // that took the foe manager

  void SetUp(void) override;
  void TearDown(void) override;

  // A booted larva at the position, its first grid marker and charger the
  // given ones (none: not set).
  CVQ1RezorazLarvaPuppetEntity *NewLarva(const Vector3f &vPosition, CVQ1NavigationMarkerEntity *penMarker = nullptr,
                                         CVQ1RezorazLarvaChargerEntity *penCharger = nullptr);
  CLarvaTestMarker *NewMarker(const Vector3f &vPosition);
  static void Link(CVQ1NavigationMarkerEntity *penFrom, CVQ1NavigationMarkerEntity *penTo, INDEX iSlot);
  // A charger at the position with one battery of that charge in its
  // first slot.
  CVQ1RezorazLarvaChargerEntity *NewCharger(const Vector3f &vPosition, SLONG slCharge);
  // A walker at the position whose brain becomes the larva's foe (the
  // foe manager's last seen position is the walker's).
  CPuppetEntity *GiveFoe(CVQ1RezorazLarvaPuppetEntity *pen, const Vector3f &vPosition);
  // A blow of the amount from the front.
  static void Hit(CPuppetEntity *pen, SLONG slAmount);
  // The generator set so that its second draw modulo the base is k.
  static void SeedSecondDraw(ULONG ulBase, ULONG k);
  // The world's seconds now.
  DOUBLE Now(void) const;
  static DOUBLE Seconds(const Time &tm) { return (DOUBLE)tm.value / 4294967296.0; }
  // The newest animation state of the larva's model, "name@channel/flags".
  static std::vector<std::string> AnimState(CPuppetEntity *pen);
};
