// A platform and an animated mover in a world's file, as a level's writer
// makes them: the platform keeps its body, hull and box and shuttles from
// the loaded level's boot; the mover keeps its configuration and makes its
// body, sphere and anim instance again when the world starts.
#include "Game/Tests/WorldObjects/Movers/PlacedMoverSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {

class MoverWorldFile : public PlacedMoverFixture {
protected:
  CCoreFileTypesScope mwf_cft;
  CResourceFile *mwf_prfRead = nullptr;
  CWorld *mwf_pwoRead = nullptr;

  void TearDown(void) override {
    if (mwf_pwoRead != nullptr) {
      for (INDEX i = mwf_pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) mwf_pwoRead->wo_cenEntities[i]->OnDelete();
    }
    wldSetCurrentWorld(ecf_pwo, FALSE);
    if (mwf_prfRead != nullptr) obDeleteObject(mwf_prfRead);
    PlacedMoverFixture::TearDown();
  }

  template<class TEntity> static TEntity *Place(CEntityProperties *pep, ULONG ulID) {
    TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
    pen->en_ulEntityID = ulID;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    obDeleteObject(pep);
    return pen;
  }

  // A world file with a platform and a mover whose configuration the file
  // keeps, written and read back; the read world is current.
  void WriteAndReadBack(void) {
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    CWorld *pwo = wldCreateEmptyWorldFile();
    wldSetCurrentWorld(pwo, FALSE);
    CResourceFile *prf = pwo->GetFile();
    CPlatformProperties *ppp = new (mdTypeOf<CPlatformProperties>()) CPlatformProperties;
    ppp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    Place<CPlatformEntity>(ppp, 1);
    Ptr<CEntityAnimConfiguration> peac = mtsSlideConfiguration();
    prf->AssignResourceID(peac->eac_pahAnimHost->ah_aasiAnimSets[0].asi_pasAnimSet.Get(), -1);
    prf->AssignResourceID(peac->eac_pahAnimHost.Get(), -1);
    prf->AssignResourceID(peac.Get(), -1);
    CAnimatedMoverProperties *pamp = new (mdTypeOf<CAnimatedMoverProperties>()) CAnimatedMoverProperties;
    pamp->ep_idAnimation = IDENT("Slide");
    pamp->ep_peacAnimConfig = peac;
    pamp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 0, 0)));
    Place<CAnimatedMoverEntity>(pamp, 2);
    // The file owns it from here on.
    peac = nullptr;
    mwf_prfRead = tstReadBackResourceFile(prf);
    wldSetCurrentWorld(ecf_pwo, FALSE);
    for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) pwo->wo_cenEntities[i]->OnDelete();
    obDeleteObject(prf);
    mwf_pwoRead = mwf_prfRead != nullptr ? dynamic_cast<CWorld *>(mwf_prfRead->GetDefaultResource().Get()) : nullptr;
    if (mwf_pwoRead != nullptr) wldSetCurrentWorld(mwf_pwoRead, FALSE);
  }
  template<class TEntity> TEntity *Find(void) const {
    for (INDEX i = 0; mwf_pwoRead != nullptr && i < mwf_pwoRead->wo_cenEntities.Count(); i++) {
      if (TEntity *pen = dynamic_cast<TEntity *>(mwf_pwoRead->wo_cenEntities[i])) return pen;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(MoverWorldFile, ALoadedLevelsPlatformShuttlesAndItsMoverSlides) {
  WriteAndReadBack();
  CPlatformEntity *pen = Find<CPlatformEntity>();
  CAnimatedMoverEntity *penMover = Find<CAnimatedMoverEntity>();
  ASSERT_TRUE(pen != nullptr && penMover != nullptr);

  ASSERT_NE(pen->en_hbo.Get(), nullptr);
  ASSERT_NE(pen->en_hhu.Get(), nullptr);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_hhu.Get()->hu_pboBody, pen->en_hbo.Get());
  EXPECT_EQ(pen->en_hre.Get()->as_pasParent, pen->en_hbo.Get());
  pen->OnBoot();
  EXPECT_EQ(pen->en_hbo.Get()->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->en_hbo.Get()->bo_vVelocity, Vector3f(2, 0, 0));

  penMover->OnBoot();
  penMover->OnWorldStarted();
  ASSERT_NE(penMover->en_pbo, nullptr);
  ASSERT_NE(penMover->en_peaiAnimInstance, nullptr);
  EXPECT_NE(penMover->en_paehAnimEventHandler.Get(), nullptr);
  EXPECT_EQ(penMover->en_pbo->GetAbsolutePlacement().v, Vector3f(4, 0, 0));
  EXPECT_EQ(penMover->en_amsState, AMS_MOVING);
  penMover->PlayAnim(IDENT());
  EXPECT_EQ(penMover->en_idCurrentAnimation, IDENT("Slide"));
  EXPECT_NEAR(penMover->en_peaiAnimInstance->GetAnimLength(IDENT("Slide")), 31.0f / 30.0f, 1e-5f);
  // A second start keeps the parts it has.
  CKinematicBody *pbo = penMover->en_pbo;
  penMover->OnAfterRestore();
  EXPECT_EQ(penMover->en_pbo, pbo);
}
