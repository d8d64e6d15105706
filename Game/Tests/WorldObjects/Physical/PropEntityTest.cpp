// The prop: what it takes from its properties (stretch, shadows, repairs),
// its renderable and mechanism, sleeping and waking, templates of
// spawners, picking up as a tool, the editor's answers and the shut-down.

#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class PropEntity : public PropWorldFixture {};

// A stretch vector other than zero wins over the single value and becomes its mean: (2 + 4 + 6) /
// 3 = 4, and the 7 is dropped. With a zero vector the single value counts: 0 rises to 0.00001, -3
// loses its sign and infinity falls back to 1.
TEST_F(PropEntity, TheStretchVectorFoldsIntoOneStretchThatStaysWithinItsBounds) {
  const struct {
    Vector3f vStretch;
    FLOAT fStretch;
    FLOAT fExpected;
  } aCases[] = {
    {Vector3f(2, 4, 6), 7.0f, 4.0f},
    {Vector3f(0, 0, 0), 0.0f, 0.00001f},
    {Vector3f(0, 0, 0), -3.0f, 3.0f},
    {Vector3f(0, 0, 0), std::numeric_limits<FLOAT>::infinity(), 1.0f},
  };
  for (const auto &c : aCases) {
    CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
    ppp->ep_vStretch = c.vStretch;
    ppp->ep_fStretch = c.fStretch;
    CPropEntity *pen = PlaceProp(ppp);
    ASSERT_NE(pen, nullptr);
    // The folded value is written back to the properties and the vector is zeroed, so setting up
    // from them again finds one stretch and nothing left to fold.
    EXPECT_FLOAT_EQ(ppp->ep_fStretch, c.fExpected) << c.fStretch;
    EXPECT_EQ(ppp->ep_vStretch, Vector3f(0, 0, 0));
    EXPECT_FLOAT_EQ(pen->en_fStretch, c.fExpected);
    EXPECT_EQ(pen->GetModelRenderable()->GetStretch(), Vector3f(c.fExpected, c.fExpected, c.fExpected));
  }
}

TEST_F(PropEntity, APropWithoutAModelShowsAnEmptyModelWithoutMechanism) {
  CPropProperties *ppp = tstNewPropProperties(nullptr, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  CPropEntity *pen = PlaceProp(ppp);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(ppp->ep_pmcModel.Get(), nullptr);
  EXPECT_EQ(mdlGetMeshCount(ppp->ep_pmcModel.Get()), 1);
  CModelRenderable *pmr = pen->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr->GetModelConfiguration(), ppp->ep_pmcModel.Get());
  EXPECT_EQ(pmr->re_mlMirrorLevel, ML_DESTRUCTABLES);
  EXPECT_NE(pmr->as_ulFlags & ASF_DYNAMIC_DECALS, 0u);
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
  // Nothing to hold a body: asking for physics changes nothing.
  pen->EnablePhysics();
  EXPECT_EQ(pen->GetMechanism(), nullptr);
}

TEST_F(PropEntity, AModelWithoutTheNamedMechanismGivesAPropWithoutPhysics) {
  CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
  // The box model calls its mechanism "Default", so this name finds nothing, neither at placement
  // nor when physics is asked for again.
  ppp->ep_idMechanismName = IDENT("Other");
  CPropEntity *pen = PlaceProp(ppp);
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  pen->EnablePhysics();
  EXPECT_EQ(pen->GetMechanism(), nullptr);
}

// Being asleep and having no mechanism are different states: GoToSleep keeps the mechanism,
// DisablePhysics removes it and EnablePhysics makes one again. pmch must not be used after
// DisablePhysics.
TEST_F(PropEntity, APropSleepsUnlessActiveOnStartAndWakesOnCommand) {
  for (BOOL bActive : {FALSE, TRUE}) {
    CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
    ppp->ep_bActiveOnStart = bActive;
    CPropEntity *pen = PlaceProp(ppp);
    CMechanism *pmch = pen->GetMechanism();
    ASSERT_NE(pmch, nullptr);
    EXPECT_EQ(pmch->mch_penOwner, pen);
    EXPECT_EQ(IsAwake(pen), bActive);
    pen->WakeUp();
    EXPECT_TRUE(IsAwake(pen));
    pen->GoToSleep();
    EXPECT_FALSE(IsAwake(pen));
    pen->DisablePhysics();
    EXPECT_EQ(pen->GetMechanism(), nullptr);
    pen->EnablePhysics();
    EXPECT_NE(pen->GetMechanism(), nullptr);
  }
}

TEST_F(PropEntity, NoGravityAndTheLayerReachEveryBody) {
  CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
  ppp->ep_bNoGravity = TRUE;
  CPropEntity *pen = PlaceProp(ppp);
  // The box's mechanism is a single body, so checking the first one covers them all.
  CBody *pbo = pen->GetFirstBody();
  ASSERT_NE(pbo, nullptr);
  EXPECT_NE(pbo->as_ulFlags & ASF_NOGRAVITY, 0u);
  EXPECT_EQ(pen->GetCollisionLayerName(), IDENT("prop"));
  EXPECT_EQ(pen->GetAspect(IDENT("Root")), pbo);
  EXPECT_EQ(pen->GetAspect(IDENT()), pen->GetModelRenderable());
  pen->SetLinearVelocity(1, 2, 3);
  EXPECT_EQ(pbo->GetLinearVelocity(), Vector3f(1, 2, 3));
}

TEST_F(PropEntity, OnlyDynamicShadowsCast) {
  const struct {
    EntityShadowType est;
    BOOL bCasts;
  } aCases[] = {{EST_STATIC, FALSE}, {EST_DYNAMIC, TRUE}, {EST_NONE, FALSE}};
  for (const auto &c : aCases) {
    CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
    ppp->ep_estShadows = c.est;
    CPropEntity *pen = PlaceProp(ppp);
    // The masked flag is a bit value and need not be 1, so it is compared with zero before it is
    // matched against the expected BOOL.
    EXPECT_EQ((pen->GetModelRenderable()->as_ulFlags & ASF_CAST_SHADOW) != 0, c.bCasts) << c.est;
  }
}

// The repair happens in mdPostRead, before an entity exists. A value that cannot be used is
// replaced by a default, while the manipulation flags are masked: the unknown bits of 0xFF00 go
// and the known one stays.
TEST_F(PropEntity, ReadPropertiesTheEntityCannotUseAreRepaired) {
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->ep_estShadows = (EntityShadowType)7;
  ppp->ep_fStretch = std::numeric_limits<FLOAT>::quiet_NaN();
  ppp->ep_fCullDistance = std::numeric_limits<FLOAT>::infinity();
  ppp->ep_fMinCollisionSpeedFX = std::numeric_limits<FLOAT>::quiet_NaN();
  ppp->ep_ulDefaultObjectManipulationFlags = 0xFF00UL | OMF_CAN_BE_USED;
  {
    // Takes in the warnings of the repair for the length of this block; their text is not checked.
    CLogLines ll(LL_WARNING);
    ppp->mdPostRead();
  }
  EXPECT_EQ(ppp->ep_estShadows, EST_STATIC);
  EXPECT_EQ(ppp->ep_fStretch, 1.0f);
  EXPECT_EQ(ppp->ep_fCullDistance, -1.0f);
  EXPECT_EQ(ppp->ep_fMinCollisionSpeedFX, 3.0f);
  EXPECT_EQ(ppp->ep_ulDefaultObjectManipulationFlags, (ULONG)OMF_CAN_BE_USED);
  // These properties were not handed to PlaceProp, so the test deletes them itself.
  obDeleteObject(ppp);
}

TEST_F(PropEntity, ATemplateOfASpawnerIsDrawnOnlyWhileEditingAndNeverBoots) {
  CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
  // Spawner properties turn the prop into a template: placing it also makes a spawner entity, and
  // the two point at each other through en_henSpawner and en_henOwner.
  ppp->ep_hspSpawner = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  CPropEntity *pen = PlaceProp(ppp);
  ASSERT_NE(pen, nullptr);
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(pen->en_henSpawner.Get());
  ASSERT_NE(pspn, nullptr);
  EXPECT_EQ(pspn->en_henOwner.Get(), pen);
  EXPECT_NE(dynamic_cast<CEditorModelRenderable *>(pen->GetModelRenderable()), nullptr);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  // For a template the properties answer with the spawner, not with the prop that was placed from
  // them.
  EXPECT_EQ(ppp->GetEntity(), pspn);
  EXPECT_FALSE(pen->IsStepping());
  const Handle<CEntity> henSpawner(pspn);
  // Deleting the template takes its spawner along, which the handle shows by turning null.
  pen->Delete();
  EXPECT_EQ(henSpawner.Get(), nullptr);
}

TEST_F(PropEntity, AMultiSpawnerTemplateWithASpawnerIsRefusedAndGetsNoMechanism) {
  CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
  ppp->ep_strName = "Crate";
  ppp->ep_bMultiSpawnerTemplate = TRUE;
  ppp->ep_hspSpawner = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  // The warning is written while the prop is being placed, so the recorder has to exist before
  // PlaceProp.
  CLogLines ll(LL_WARNING);
  CPropEntity *pen = PlaceProp(ppp);
  EXPECT_EQ(ll.Lines(),
            std::vector<std::string>{"Spawner named: Crate is marked as multi spawner template and that cannot be.\n"});
  // The refusal does not stop the placement: the prop exists, but without a spawner and without
  // physics.
  EXPECT_EQ(pen->en_henSpawner.Get(), nullptr);
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  // Its two editing markers hang on the renderable.
  INDEX ctMarkers = 0;
  for (CAspect *pas = pen->GetModelRenderable()->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (dynamic_cast<CEditorPrimitiveRenderable *>(pas) != nullptr) ctMarkers++;
  }
  EXPECT_EQ(ctMarkers, 2);
}

TEST_F(PropEntity, ChangingTheModelWithoutARenderableIsRefused) {
  // Created without properties and not through PlaceProp, so it has no renderable for a model to
  // go into.
  CPropEntity *pen = new (mdTypeOf<CPropEntity>()) CPropEntity;
  wldAddEntity(pen);
  CLogLines ll(LL_WARNING);
  pen->ChangeToModel(tstBoxMechanismModel(0.5f));
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"SPropEntity::ChangeToModel() Can't change to given model since "
                                                  "renderable doesn't exist.\n"});
  // The refused model is not remembered either, and without a renderable the relevant distance is
  // 0.
  EXPECT_EQ(pen->en_pmcCurrentModel.Get(), nullptr);
  EXPECT_EQ(pen->GetRelevantDistance(), 0.0f);
  pen->Delete();
}

TEST_F(PropEntity, APropPickedAsAToolLeavesTheWorldUntilItAppearsAgain) {
  CPropEntity *pen = PlaceProp(tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity()));
  // Kept so that the value after Appear can be compared with the one before Disappear.
  const FLOAT fRelevant = pen->GetRelevantDistance();
  pen->Disappear();
  EXPECT_TRUE(pen->GetModelRenderable()->IsHidden());
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_TRUE(pen->en_bPickedAsTool);
  // Close to the largest FLOAT, about 3.4e38, so ordinary distances in a world lie within it while
  // the prop is held as a tool.
  EXPECT_EQ(pen->GetRelevantDistance(), 3e38f);
  pen->Appear();
  EXPECT_FALSE(pen->GetModelRenderable()->IsHidden());
  EXPECT_NE(pen->GetMechanism(), nullptr);
  EXPECT_FALSE(pen->en_bPickedAsTool);
  EXPECT_EQ(pen->GetRelevantDistance(), fRelevant);
}

TEST_F(PropEntity, TheEditorSeesTheStretchedModelOrThePrimitive) {
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2, 4, 6);
  // The primitive's size is used while there is no model; once one is set, its bounding box takes
  // over.
  const Box3f boxPrimitive = ppp->GetEditorBox();
  EXPECT_EQ(boxPrimitive.Size(), Vector3f(2, 4, 6));
  ppp->ep_pmcModel = tstBoxMechanismModel(0.5f);
  ppp->ep_pmcModel->mc_boxBoundingBox = Box3f(Vector3f(-1, 0, -1), Vector3f(1, 2, 1));
  // The editor box applies the signed stretch and then sorts the ends: y from 0 to 2 times -2
  // becomes -4 to 0. The repair to a positive stretch seen when a prop is placed plays no part
  // here.
  ppp->ep_fStretch = -2.0f;
  const Box3f box = ppp->GetEditorBox();
  EXPECT_EQ(box.x0, -2.0f);
  EXPECT_EQ(box.y0, -4.0f);
  EXPECT_EQ(box.y1, 0.0f);
  ppp->ep_fStretch = 1.0f;
  ppp->ep_vStretch = Vector3f(0, 3, 4);
  ppp->ep_fCullDistance = 10.0f;
  // The old vector (0, 3, 4) is 5 long and the new size (-6, 0, 8) is 10 long, so the cull
  // distance doubles from 10 to 20. The single stretch becomes 6, the x size without its sign.
  EXPECT_TRUE(ppp->SetEditorSize(Vector3f(-6, 0, 8)));
  EXPECT_FLOAT_EQ(ppp->ep_fCullDistance, 20.0f);
  EXPECT_EQ(ppp->ep_fStretch, 6.0f);
  Vector3f vSize;
  EXPECT_TRUE(ppp->GetEditorSize(vSize));
  // One stretch serves all axes, so the size reads back as 6 on each and not as the size that was
  // set.
  EXPECT_EQ(vSize, Vector3f(6, 6, 6));
  obDeleteObject(ppp);
}

TEST_F(PropEntity, AtShutDownASpawnedCopyGoesAndAPlacedPropHides) {
  CPropEntity *penPlaced = PlaceProp(tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity()));
  CPropEntity *penCopy = PlaceProp(tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity()));
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  // The sole difference between the two props; it decides whether the shut-down deletes or hides.
  penCopy->en_henSpawnerWhoSpawnedMe = pspn;
  const Handle<CEntity> henCopy(penCopy);
  penCopy->OnShutDown();
  // The copy is gone as soon as OnShutDown returns, without a step of the world; its raw pointer
  // must not be used from here on.
  EXPECT_EQ(henCopy.Get(), nullptr);
  // A placed prop keeps its entity and renderable and gives up its mechanism and stepping, which
  // leaves OnBoot enough to restore it.
  penPlaced->OnShutDown();
  EXPECT_TRUE(penPlaced->GetModelRenderable()->IsHidden());
  EXPECT_EQ(penPlaced->GetMechanism(), nullptr);
  EXPECT_FALSE(penPlaced->IsStepping());
  // The next boot puts it back.
  penPlaced->OnBoot();
  EXPECT_FALSE(penPlaced->GetModelRenderable()->IsHidden());
  EXPECT_NE(penPlaced->GetMechanism(), nullptr);
  EXPECT_TRUE(penPlaced->IsStepping());
  pspn->Delete();
}

TEST_F(PropEntity, TheSpawnersCopyForgetsItsOwnSpawnerAndLinks) {
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->ep_hspSpawner = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  // The properties point at themselves simply to have a live target, so that a cleared link can be
  // told from one that was not set.
  ppp->ep_hepDeathSpawner = Handle<CEntityProperties>(ppp);
  ppp->ep_henParentMechanism = Handle<CEntityProperties>(ppp);
  ppp->ep_bMultiSpawnerTemplate = TRUE;
  // Drops the three links but keeps the multi spawner mark, which takes a call of its own to
  // clear.
  ppp->PrepareAsSpawnTemplate();
  EXPECT_EQ(ppp->ep_hspSpawner.Get(), nullptr);
  EXPECT_EQ(ppp->ep_hepDeathSpawner.Get(), nullptr);
  EXPECT_EQ(ppp->ep_henParentMechanism.Get(), nullptr);
  EXPECT_TRUE(ppp->IsMultiSpawnerTemplate());
  ppp->ClearMultiSpawnerTemplateFlag();
  EXPECT_FALSE(ppp->IsMultiSpawnerTemplate());
  // The spawned mark is set although the argument is FALSE, so the argument does not decide it.
  ppp->MarkAsSpawned(FALSE);
  EXPECT_TRUE(ppp->ep_bIsSpawned);
  // Only a spawner is kept as the one that spawned the copy.
  CPropEntity *penOther = PlaceProp(tstNewPropProperties(nullptr, QuatVect::Identity()));
  // A prop is an entity but no spawner, so it is ignored without an error and the handle stays
  // null.
  ppp->SetSpawnerWhoSpawnedMe(penOther);
  EXPECT_EQ(ppp->ep_henSpawnerWhoSpawnedMe.Get(), nullptr);
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  ppp->SetSpawnerWhoSpawnedMe(pspn);
  EXPECT_EQ(ppp->ep_henSpawnerWhoSpawnedMe.Get(), pspn);
  pspn->Delete();
  obDeleteObject(ppp);
}

}  // namespace
