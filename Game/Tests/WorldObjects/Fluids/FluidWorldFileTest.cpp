// Fluids in a world's file, which keeps the live entities only: the hull,
// the sound environment, the rippler with its bump map and the editor
// volume are written with the entity, so a read level's fluid ripples.

#include "Game/Tests/WorldObjects/Fluids/FluidTestSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ProcRender/WaterRippler/WaterRipplerRenderable.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {

// The fixture holds the file that was read back and the world inside it as members, so both are
// cleaned up even when an assertion ends the test early. Teardown deletes the read world's
// entities first, then its file, and runs the base teardown last.
class FluidWorldFile : public FluidFixture {
protected:
  CCoreFileTypesScope fwf_cft;
  CResourceFile *fwf_prfRead = nullptr;
  CWorld *fwf_pwoRead = nullptr;

  void TearDown(void) override {
    if (fwf_pwoRead != nullptr) {
      // Counting down keeps the index valid if an entity drops out of the container as it is
      // deleted.
      for (INDEX i = fwf_pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) fwf_pwoRead->wo_cenEntities[i]->OnDelete();
    }
    // The current world is switched back before the read file is deleted, so it doesn't stay on a
    // world whose file is going away.
    wldSetCurrentWorld(ecf_pwo, FALSE);
    if (fwf_prfRead != nullptr) obDeleteObject(fwf_prfRead);
    FluidFixture::TearDown();
  }
};

TEST_F(FluidWorldFile, AReadFluidKeepsItsHullSoundRipplerAndBumpMap) {
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = wldCreateEmptyWorldFile();
  wldSetCurrentWorld(pwo, FALSE);
  CFluidEntityProperties *pfep = NewFluidProperties();
  // The sides are 4, 2 and 8 around the centre, which gives the hull box checked below: -2 to 2,
  // -1 to 1 and -4 to 4.
  pfep->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 4, 2, 8);
  pfep->ep_pwrpRipplerParams = NewRipplerParams();
  pfep->ep_pwrpRipplerParams->dsp_fWaveSpeed = 2.0f;
  pfep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  CFluidEntity *pen = new (mdTypeOf<CFluidEntity>()) CFluidEntity;
  pen->en_ulEntityID = 1;
  wldAddEntity(pen);
  pen->OnCreate(pfep);
  pen->OnUpdateProperties(pfep);
  // The properties are gone before the file is written, so what the read fluid has must come from
  // the entity.
  obDeleteObject(pfep);
  fwf_prfRead = tstReadBackResourceFile(pwo->GetFile());
  wldSetCurrentWorld(ecf_pwo, FALSE);
  // The written world is taken down before the read one is looked at, so the checks run with the
  // first fluid already deleted.
  for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) pwo->wo_cenEntities[i]->OnDelete();
  obDeleteObject(pwo->GetFile());
  // An ASSERT leaves the test at once, so this one waits until the written world is cleaned up.
  ASSERT_NE(fwf_prfRead, nullptr);
  fwf_pwoRead = dynamic_cast<CWorld *>(fwf_prfRead->GetDefaultResource().Get());
  ASSERT_NE(fwf_pwoRead, nullptr);
  wldSetCurrentWorld(fwf_pwoRead, FALSE);

  CFluidEntity *penRead = nullptr;
  for (INDEX i = 0; i < fwf_pwoRead->wo_cenEntities.Count(); i++) {
    if (CFluidEntity *penFluid = dynamic_cast<CFluidEntity *>(fwf_pwoRead->wo_cenEntities[i])) penRead = penFluid;
  }
  ASSERT_NE(penRead, nullptr);
  penRead->OnWorldStarted();
  CFluidHull *phu = penRead->en_phuHull.Get();
  ASSERT_NE(phu, nullptr);
  EXPECT_EQ(phu->as_penOwner, penRead);
  EXPECT_EQ(phu->hu_boxFluid, Box3f(-2, -1, -4, 2, 1, 4));
  EXPECT_EQ(penRead->GetPlacement().v, Vector3f(1, 2, 3));
  CSoundEnvironment *pse = HullChild<CSoundEnvironment>(penRead);
  ASSERT_NE(pse, nullptr);
  EXPECT_EQ(pse->se_iEnvironment, 16);
  ASSERT_NE(penRead->en_preRenderable.Get(), nullptr);
  CWaterRippler *pwr = penRead->en_hwrRippler.Get();
  ASSERT_NE(pwr, nullptr);
  EXPECT_EQ(pwr->wr_dspParams.dsp_fWaveSpeed, 2.0f);
  EXPECT_NE(dynamic_cast<CCanvasTexture *>(pwr->wr_ptxBumpMap.Get()), nullptr);
  CWaterRipplerRenderable *pwrr = HullChild<CWaterRipplerRenderable>(penRead);
  ASSERT_NE(pwrr, nullptr);
  EXPECT_EQ(pwrr->srr_psrRippler, pwr);
  // It still ripples.
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->SetLinearVelocity(Vector3f(0, -4, 0));
  CPrimitiveHull *phuObject = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuObject->SetParent(pbo);
  phuObject->SetBody(pbo);
  // The fluid is centred at (1, 2, 3) with a half height of 1, so this contact lies in the middle
  // of its top face, at y = 3.
  penRead->OnFluidContact(phu, phuObject, Vector3f(1, 3, 3));
  ASSERT_EQ(pwr->wr_avDistortions.Count(), 1);
  EXPECT_FLOAT_EQ(pwr->wr_avDistortions[0].wd_fStrength, 0.5f);
  pbo->DeleteSubtree();
}

}  // namespace
