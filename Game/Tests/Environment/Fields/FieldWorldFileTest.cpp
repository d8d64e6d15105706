// Fields in a world's file: the hulls and editor shapes are written with
// the entities, so a read level has fields that push and block as placed.

#include "Game/Tests/Environment/Fields/FieldTestSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {

// The file and world read back are members so that TearDown can release them even when a failed
// ASSERT leaves the test early.
class FieldWorldFile : public FieldFixture {
protected:
  // As a member it is built before SetUp and destroyed after TearDown, so it spans both the
  // reading and the deleting of the file.
  CCoreFileTypesScope fwf_cft;
  CResourceFile *fwf_prfRead = nullptr;
  // This is the default resource of fwf_prfRead and goes with that file; it is not deleted on its
  // own.
  CWorld *fwf_pwoRead = nullptr;

  void TearDown(void) override {
    if (fwf_pwoRead != nullptr) {
      // Runs from the back, so an entity that leaves the list in OnDelete does not shift those
      // still to come.
      for (INDEX i = fwf_pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) fwf_pwoRead->wo_cenEntities[i]->OnDelete();
    }
    // The read world must stop being the current one before its file is deleted.
    wldSetCurrentWorld(ecf_pwo, FALSE);
    if (fwf_prfRead != nullptr) obDeleteObject(fwf_prfRead);
    FieldFixture::TearDown();
  }
  // Creates the entity by hand in the current world with a chosen ID. It deletes the properties at
  // the end, so a caller must not touch pep afterwards.
  template <class T>
  static T *Place(CEntityProperties *pep, ULONG ulID) {
    T *pen = new (mdTypeOf<T>()) T;
    pen->en_ulEntityID = ulID;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    pen->OnUpdateProperties(pep);
    obDeleteObject(pep);
    return pen;
  }
  // Gives the first entity of the type, or null when there is none or no world was read. The file
  // has one of each, so the first is enough.
  template <class T>
  T *ReadEntity(void) {
    for (INDEX i = 0; fwf_pwoRead != nullptr && i < fwf_pwoRead->wo_cenEntities.Count(); i++) {
      if (T *pen = dynamic_cast<T *>(fwf_pwoRead->wo_cenEntities[i])) return pen;
    }
    return nullptr;
  }
};

TEST_F(FieldWorldFile, AReadFieldAndBarrierHaveTheirHullsAsPlacedAndSwitched) {
  // A world without scripts: the file holds only what the fields bring.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = wldCreateEmptyWorldFile();
  // wldAddEntity takes no world, so this one must be current before anything is placed.
  wldSetCurrentWorld(pwo, FALSE);
  CForceFieldEntityProperties *pffp = NewForceProperties();
  pffp->ep_fRelP = 90.0f;
  pffp->ep_fForce = 20.0f;
  pffp->ep_pdPrimitive = CPrimitiveDesc(PRT_SPHERE, 4, 1, 1);
  pffp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  // Disabled before the file is written, so the off state has to travel in the file.
  Place<CForceFieldEntity>(pffp, 1)->Disable();
  CBarrierFieldProperties *pbfp = NewBarrierProperties();
  pbfp->ep_bCustom = TRUE;
  pbfp->ep_vStretch = Vector3f(2, 1, 1);
  pbfp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-1, 0, 0)));
  Place<CBarrierFieldEntity>(pbfp, 2);
  fwf_prfRead = tstReadBackResourceFile(pwo->GetFile());
  // The written world is taken down entirely before the checks, so the read entities cannot lean
  // on anything from it. It also comes before the first ASSERT, which would otherwise leave the
  // world behind when it fails.
  wldSetCurrentWorld(ecf_pwo, FALSE);
  for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) pwo->wo_cenEntities[i]->OnDelete();
  obDeleteObject(pwo->GetFile());
  ASSERT_NE(fwf_prfRead, nullptr);
  fwf_pwoRead = dynamic_cast<CWorld *>(fwf_prfRead->GetDefaultResource().Get());
  ASSERT_NE(fwf_pwoRead, nullptr);
  wldSetCurrentWorld(fwf_pwoRead, FALSE);

  CForceFieldEntity *penField = ReadEntity<CForceFieldEntity>();
  ASSERT_NE(penField, nullptr);
  CForceFieldHull *phuField = penField->en_hhuField.Get();
  ASSERT_NE(phuField, nullptr);
  EXPECT_EQ(phuField->as_penOwner, penField);
  // A sphere uses only its first size: 4 gives a reach of 2 on each axis, and the two sizes of 1
  // play no part.
  EXPECT_EQ(phuField->hu_boxField, Box3f(-2, -2, -2, 2, 2, 2));
  EXPECT_NEAR(phuField->hu_vDirection.y, 1.0f, 1e-5f);
  EXPECT_EQ(phuField->hu_fForce, 20.0f);
  EXPECT_EQ(penField->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_STREQ(Category(phuField), "ignoreall");
  EXPECT_FALSE(penField->en_bEnabled);
  ASSERT_NE(penField->en_hreArrow.Get(), nullptr);
  EXPECT_EQ(penField->en_hreArrow.Get()->as_pasParent, phuField);
  // The field was read back switched off; booting with authority turns it on, which for a force
  // field means an empty category.
  penField->OnBoot();
  EXPECT_STREQ(Category(phuField), "");

  CBarrierFieldEntity *penBarrier = ReadEntity<CBarrierFieldEntity>();
  ASSERT_NE(penBarrier, nullptr);
  CModelHull *phuBarrier = penBarrier->en_hhuHull.Get();
  ASSERT_NE(phuBarrier, nullptr);
  ASSERT_NE(phuBarrier->hu_pmiModel, nullptr);
  EXPECT_NE(phuBarrier->hu_pmiModel->GetConfiguration(), nullptr);
  // The properties are long deleted, so the custom choice can only come from what the entity
  // wrote.
  EXPECT_STREQ(Category(phuBarrier), "custom_barrier");
  EXPECT_TRUE(penBarrier->en_bCustom);
  ASSERT_NE(penBarrier->en_hmrModel.Get(), nullptr);
  EXPECT_EQ(penBarrier->GetPlacement().v, Vector3f(-1, 0, 0));
}

}  // namespace
