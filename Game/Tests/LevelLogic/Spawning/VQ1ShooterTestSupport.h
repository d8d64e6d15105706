#pragma once
// For the tests of the first-episode shooter and eruptor: the generic
// projectiles' world with the classes placed from properties registered, the
// projectiles made since the test began, and the generator put back.

#include "Game/Tests/Projectiles/GenericProjectileSupport.h"
#include "Game/LevelLogic/Spawning/Shooter/VQ1EruptorEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/VQ1ShooterEntity.h"
#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityClass.h"
#include <vector>

class VQ1ShooterFixture : public GenericProjectileFixture {
protected:
  CEntityClass *vsf_pecShooter = nullptr;
  CEntityClass *vsf_pecEruptor = nullptr;
  CEntityClass *vsf_pecSound = nullptr;
  SRandomState vsf_rsSaved{};

  void SetUp(void) override {
    GenericProjectileFixture::SetUp();
    vsf_rsSaved = mth_rsRandom;
    mthSetRandomSeed(7, 11);
    RegisterClass("CGenericProjectileEntity", "CGenericProjectileProperties", 0x16017);
    vsf_pecShooter = RegisterClass("CVQ1ShooterEntity", "CVQ1ShooterProperties", 0x29000);
    vsf_pecEruptor = RegisterClass("CVQ1EruptorEntity", "CVQ1EruptorProperties", 0x29001);
    vsf_pecSound = RegisterClass("CStaticSoundEntity", "CStaticSoundProperties", 0x19002);
  }
  void TearDown(void) override {
    mth_rsRandom = vsf_rsSaved;
    GenericProjectileFixture::TearDown();
  }

  // Properties of the class at the placement, with the fixture's projectile.
  template <class T>
  T *NewProperties(CEntityClass *pec, const QuatVect &qv) {
    T *pep = static_cast<T *>(pec->CreateProperties());
    pep->ep_qvPlacement = qv;
    if constexpr (requires { pep->ep_pgppProjectileParams; }) {
      pep->ep_pgppProjectileParams = Ptr<CEntityParams>(gpf_pgpp.Get());
    }
    return pep;
  }
  template <class T>
  static T *EntityOf(CEntityProperties *pep) {
    pep->CreateEntity();
    return dynamic_cast<T *>(pep->ep_penEntity);
  }
  // The live generic projectiles in the world's order.
  std::vector<CGenericProjectileEntity *> Projectiles(void) const {
    std::vector<CGenericProjectileEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      auto *pen = dynamic_cast<CGenericProjectileEntity *>(ecf_pwo->wo_cenEntities[i]);
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
  INDEX CountProjectiles(void) const { return (INDEX)Projectiles().size(); }
  // Runs the thinks due by the time.
  void StepBy(FLOAT fSeconds) { StepTo(Now() + ectDelay(fSeconds)); }
};
