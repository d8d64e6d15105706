#pragma once
// The weapon kinds in the firing test world: a kind that takes the
// parameters the test gives and notes the times of its shots, and a shooter
// that only records what its weapon asks of it (registered for the shooter's
// record when a test wants it instead of the real one).

#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

// The kind as it is, but for its parameters (twkNextParams when set) and a
// note of each shot. It reports the kind's own type.
template<class TKind> class TTestKindWeapon : public TKind {
public:
  std::vector<Time> tkw_atmShots;

  void RefreshParams(void) override {
    TKind::RefreshParams();
    if (twkNextParams().Get() != nullptr) this->en_pbwpWeaponParams = twkNextParams();
  }
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override {
    const BOOL bShot = TKind::OnFire(fFirePower, bStop);
    if (bShot && !bStop) tkw_atmShots.push_back(prjGetCurrentTime());
    return bShot;
  }
  INDEX Shots(void) const { return (INDEX)tkw_atmShots.size(); }
};

// What a weapon asked of its shooter at each shot.
struct SRecordedShot {
  QuatVect rsh_qvPlacement;
  IDENT rsh_idWeapon;
  Handle<CEntity> rsh_henOwner;
};

class CRecordingShooterEntity : public CShooterEntity {
public:
  INDEX rs_ctSetPattern = 0;
  std::vector<SRecordedShot> rs_ashShots;
  // Deleted at the next shot, as a bullet killing the holder would.
  Handle<CEntity> rs_henDeleteAtShot;

  CDataType *mdGetDataType(void) const override;
  void SetPattern(const CPattern &pat, FLOAT fStretchX, FLOAT fStretchY) override;
  // Records the shot; casts nothing.
  void FireFromPlacement(const QuatVect &qvPlacement) override;
};

// Declares the test types (again after the game's were declared again).
void tkwDeclareTypes(void);

class TestKindWeaponWorld : public TestWeaponWorld {
protected:
  // Set before SetUp: the weapons get recording shooters.
  BOOL tkw_bRecordingShooters = TRUE;
  EGameType tkw_gtSaved = GT_NONE;

  void SetUp(void) override;
  void TearDown(void) override;
  // The kind's parameters at their defaults with the test model (a fire
  // animation of fFireLength seconds, a reload of 0.8 s).
  template<class TParams> Ptr<TParams> NewKindParams(FLOAT fFireLength = 0.3f) {
    Ptr<TParams> pwp(new (mdTypeOf<TParams>()) TParams);
    twkSetTestModel(pwp.Get(), fFireLength, tww_pbsFire.Get());
    return pwp;
  }
  // A weapon of the kind made for the index as the player makes it, taking
  // the parameters, in the hand, brought up by a step of 0.1 s before the
  // start (as NewWeapon).
  template<class TKind>
  TTestKindWeapon<TKind> *NewKind(WeaponIndex wi, Ptr<CBaseWeaponParams> pbwp, BOOL bRightHand = TRUE) {
    TTestKindWeapon<TKind> *pen = memNewTypedObject<TTestKindWeapon<TKind>>(mdTypeOf<TKind>());
    CreateKind(pen, wi, pbwp, bRightHand);
    return pen;
  }
  void CreateKind(CBaseWeaponEntity *pen, WeaponIndex wi, Ptr<CBaseWeaponParams> pbwp, BOOL bRightHand);
  // The recording shooter of a weapon, or null.
  static CRecordingShooterEntity *RecordingShooter(const Handle<CEntity> &henShooter);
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
  void SetGameType(EGameType gt) { prjGetProjectInstance()->pi_pppParams->sgp_gtGameType = gt; }
};
