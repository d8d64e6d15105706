#pragma once
// For the tests of the generic projectile: a world with a world and a game
// information (players in slots), generic parameters the test changes
// (their model a small box), and projectiles made from them as a launcher
// makes them, not booted: they take only what the tests hand them.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Worlds/World.h"

class GenericProjectileFixture : public GameInfoFixture {
protected:
  Ptr<CGenericProjectileParams> gpf_pgpp;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    gpf_pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
    gpf_pgpp->bp_pmcModel = tstBoxMechanismModel(0.2f);
  }
  void TearDown(void) override {
    for (INDEX i = ecf_pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
      CEntity *pen = ecf_pwo->wo_cenEntities[i];
      if (pen != nullptr && !pen->IsBeingDeleted() && dynamic_cast<CBaseProjectileEntity *>(pen) != nullptr) {
        pen->Delete();
      }
    }
    gpf_pgpp = nullptr;
    GameInfoFixture::TearDown();
  }
  // A projectile of the parameters (none: the fixture's) fired by the
  // inflictor (none: nobody).
  CGenericProjectileEntity *NewProjectile(CEntity *penInflictor = nullptr, CEntityParams *pepParams = nullptr) {
    CGenericProjectileProperties *pprp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
    pprp->ep_pgppProjectileParams = Ptr<CEntityParams>(pepParams != nullptr ? pepParams : gpf_pgpp.Get());
    FillDamageInflictor(penInflictor, pprp->bpp_diInflictor);
    CGenericProjectileEntity *pen = new (mdTypeOf<CGenericProjectileEntity>()) CGenericProjectileEntity;
    wldAddEntity(pen);
    pen->OnCreate(pprp);
    obDeleteObject(pprp);
    return pen;
  }
  // Whether the projectile's next think explodes it.
  BOOL ExplodesAtNextThink(CGenericProjectileEntity *pen) {
    return PendingCall(pen, pen->mdGetDataType()) == &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>;
  }
};
