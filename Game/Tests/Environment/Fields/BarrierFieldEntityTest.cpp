// The barrier field: its model hull and editor shapes, its collision types
// switched and replicated, its parent part, its editor box and command, and
// repaired properties.

#include "Game/Tests/Environment/Fields/FieldTestSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <limits>

namespace {

class BarrierFieldEntity : public FieldFixture {};

// No model is set on the properties here, only a placement and a stretch. Everything checked below
// must therefore come from the placing itself or from defaults.
TEST_F(BarrierFieldEntity, WithoutAModelItStillGetsAnEmptyModelAHullAndItsMarker) {
  CBarrierFieldProperties *pbfp = NewBarrierProperties();
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  pbfp->ep_qvPlacement = qv;
  pbfp->ep_vStretch = Vector3f(2, 1, 1);
  CBarrierFieldEntity *pen = PlaceField<CBarrierFieldEntity>(pbfp);
  ASSERT_NE(pen, nullptr);
  // Read only after the entity is placed and then compared by pointer: the hull's model instance
  // and the renderable have to share this one configuration, not hold equal ones.
  CModelConfiguration *pmc = pbfp->ep_pmcModel.Get();
  ASSERT_NE(pmc, nullptr);
  CModelHull *phu = pen->en_hhuHull.Get();
  CEditorModelRenderable *pmr = pen->en_hmrModel.Get();
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_TRUE(phu != nullptr && pmr != nullptr && pre != nullptr);
  EXPECT_EQ(pmr->GetModelConfiguration(), pmc);
  ASSERT_NE(phu->hu_pmiModel, nullptr);
  EXPECT_EQ(phu->hu_pmiModel->GetConfiguration(), pmc);
  EXPECT_NE(phu->hu_pcdDomain, nullptr);
  EXPECT_STREQ(Category(phu), "barrier");
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_CYLINDER);
  // The stretch of (2, 1, 1) set above does not reach the marker, whose size stays one on each
  // axis.
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(1, 1, 1));
  EXPECT_EQ(pre->re_colColor, (COLOR)0xFFFFFF00UL);
  // The casts give the braced list a single element type; three different pointer types would not
  // deduce.
  for (CAspect *pas : {(CAspect *)phu, (CAspect *)pmr, (CAspect *)pre}) {
    EXPECT_EQ(pas->as_penOwner, pen);
    EXPECT_EQ(pas->GetAbsolutePlacement().v, qv.v);
  }
  EXPECT_EQ(pen->GetPlacement().v, qv.v);
  EXPECT_EQ(pbfp->GetEntityModelRenderable(), pmr);
  // ep_bIgnoredByNavigation was left at its default, so the flag is clear; the next test sets it.
  EXPECT_EQ(pen->en_ulFlags & ENF_IGNOREDBYNAVIGATION, 0u);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  EXPECT_EQ(pen->GetRelevantDistance(), 3e38f);
  // Entity and properties are released separately: Delete() on the entity leaves pbfp behind, so
  // it needs a call of its own afterwards.
  pen->Delete();
  obDeleteObject(pbfp);
}

// The custom flag decides which category the enabled hull gets, both when placed and after Enable.
// The disabled category is the same in both rows.
TEST_F(BarrierFieldEntity, EnableGivesTheBarriersTypeAndDisableNone) {
  const struct {
    BOOL bCustom;
    const char *strOn;
  } aCases[] = {{FALSE, "barrier"}, {TRUE, "custom_barrier"}};
  for (const auto &c : aCases) {
    CBarrierFieldProperties *pbfp = NewBarrierProperties();
    pbfp->ep_bCustom = c.bCustom;
    // One value drives both properties, so two rows show each of them off and on. They are not
    // tried independently of each other.
    pbfp->ep_bIgnoredByNavigation = c.bCustom;
    CBarrierFieldEntity *pen = PlaceField<CBarrierFieldEntity>(pbfp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ((pen->en_ulFlags & ENF_IGNOREDBYNAVIGATION) != 0, c.bCustom != FALSE);
    // Taken once, before the switches, so every call has to change the category on this same hull
    // and not put another in its place.
    const CModelHull *phu = pen->en_hhuHull.Get();
    EXPECT_STREQ(Category(phu), c.strOn);
    // The barrier starts enabled. The last two rows both call Disable, so a switch that merely
    // toggled would end enabled and fail there.
    const struct {
      void (CBarrierFieldEntity::*pfSwitch)(void);
      const char *strCategory;
      BOOL bEnabled;
    } aCalls[] = {
      {&CBarrierFieldEntity::Disable, "ignoreall", FALSE},
      {&CBarrierFieldEntity::Enable, c.strOn, TRUE},
      {&CBarrierFieldEntity::Disable, "ignoreall", FALSE},
      {&CBarrierFieldEntity::Disable, "ignoreall", FALSE},
    };
    for (const auto &call : aCalls) {
      (pen->*call.pfSwitch)();
      EXPECT_STREQ(Category(phu), call.strCategory) << c.strOn;
      EXPECT_EQ(pen->en_bEnabled, call.bEnabled);
      // The replicated flag is read only after this call, the same step that Sync runs before it
      // copies members to a twin.
      pen->PrepareNetSync();
      EXPECT_EQ(pen->en_bNetEnabled, call.bEnabled);
    }
    pen->Delete();
    obDeleteObject(pbfp);
  }
}

// Two entities in one process play server and client. The server's off state reaches the twin, a
// client boot leaves it off, the server's on state reaches it too, and finally a boot with
// authority switches on by itself.
TEST_F(BarrierFieldEntity, AClientFollowsTheServerAndStaysOffAtBootWhileTheServerSwitchesOn) {
  CBarrierFieldProperties *pbfp = NewBarrierProperties();
  CBarrierFieldProperties *pbfpTwin = NewBarrierProperties();
  CBarrierFieldEntity *pen = PlaceField<CBarrierFieldEntity>(pbfp);
  CBarrierFieldEntity *penTwin = PlaceField<CBarrierFieldEntity>(pbfpTwin);
  ASSERT_TRUE(pen != nullptr && penTwin != nullptr);
  pen->Disable();
  // An ASSERT that fails inside Sync leaves only Sync, not this test; the checks after it would
  // still run.
  Sync(pen, penTwin);
  EXPECT_STREQ(Category(penTwin->en_hhuHull.Get()), "ignoreall");
  // The role belongs to the process and not to one entity, so only penTwin is used until the saved
  // state is back.
  BeClient();
  penTwin->OnBoot();
  EXPECT_FALSE(penTwin->en_bEnabled);
  EXPECT_STREQ(Category(penTwin->en_hhuHull.Get()), "ignoreall");
  // The next steps act as the server again. TearDown restores the same state once more, which
  // covers a test that ends early while still a client.
  netSetState(ff_nsSaved);
  pen->Enable();
  Sync(pen, penTwin);
  EXPECT_STREQ(Category(penTwin->en_hhuHull.Get()), "barrier");
  ASSERT_TRUE(netHasAuthority());
  pen->Disable();
  // With both flags off, nothing the entity remembers says "on"; only the authority can make
  // OnBoot enable it.
  pen->en_bNetEnabled = FALSE;
  pen->OnBoot();
  EXPECT_STREQ(Category(pen->en_hhuHull.Get()), "barrier");
  pen->Delete();
  penTwin->Delete();
  obDeleteObject(pbfp);
  obDeleteObject(pbfpTwin);
}

TEST_F(BarrierFieldEntity, TheHullRidesOnTheBodyOfItsParentsPartOrOfThePartsHull) {
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  CPrimitiveHull *phuPart = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  // The part hull is a child of pbo and also has it as its body. Either part given below therefore
  // leads to the same body, directly or through the hull.
  phuPart->SetParent(pbo);
  phuPart->SetBody(pbo);
  // The type passed is the base's, but the object is a CFieldParentEntity, so its own GetAspect
  // answers for the part.
  CFieldParentEntity *penParent = memNewTypedObject<CFieldParentEntity>(mdTypeOf<CWitEntity>());
  pbo->as_penOwner = penParent;
  phuPart->as_penOwner = penParent;
  penParent->fpe_idPart = IDENT("Arm");
  CBarrierFieldProperties *pbfpParent = NewBarrierProperties();
  // The parent is not created from these properties, so the link is made by hand. The barrier
  // finds it through ep_pepParent and then ep_penEntity.
  pbfpParent->ep_penEntity = penParent;
  CBarrierFieldProperties *pbfp = NewBarrierProperties();
  pbfp->ep_idParentPart = IDENT("Arm");
  CBarrierFieldEntity *pen = PlaceField<CBarrierFieldEntity>(pbfp);
  ASSERT_NE(pen, nullptr);
  CModelHull *phu = pen->en_hhuHull.Get();
  CEditorModelRenderable *pmr = pen->en_hmrModel.Get();
  // Set after the placing, so it is OnUpdateProperties that has to find the parent and attach the
  // hull.
  pbfp->ep_pepParent = pbfpParent;
  // The body is pbo in both passes, while the parent aspect is the part itself: pbo first, then
  // phuPart. The second pass also shows that an attached hull can move to another part.
  for (CAspect *pasPart : {(CAspect *)pbo, (CAspect *)phuPart}) {
    penParent->fpe_pasPart = pasPart;
    pen->OnUpdateProperties(pbfp);
    EXPECT_EQ(pen->en_penParent.Get(), penParent);
    EXPECT_EQ(pen->en_idParentPart, IDENT("Arm"));
    EXPECT_EQ(phu->GetBody(), pbo);
    EXPECT_EQ(phu->as_pasParent, pasPart);
    EXPECT_EQ(pmr->as_pasParent, pasPart);
  }
  // Without the part the hull stands alone again.
  penParent->fpe_pasPart = nullptr;
  // Called alone, without OnUpdateProperties: the parent entity is still linked, but its GetAspect
  // now returns null for "Arm".
  pen->AttachHullToPart();
  EXPECT_EQ(phu->as_pasParent, nullptr);
  EXPECT_EQ(phu->GetBody(), nullptr);
  // Without a parent entity both links are cleared.
  pbfp->ep_pepParent = nullptr;
  pen->OnUpdateProperties(pbfp);
  EXPECT_EQ(pen->en_penParent.Get(), nullptr);
  EXPECT_TRUE(pen->en_idParentPart.IsEmpty());
  // Linked by hand, so unlinked by hand, before penParent is deleted and the pointer would dangle.
  pbfpParent->ep_penEntity = nullptr;
  pen->Delete();
  EXPECT_EQ(phuPart->as_pasFirstChild, nullptr);
  // This also deletes phuPart, a child of pbo, so the hull gets no delete of its own.
  pbo->DeleteSubtree();
  obDeleteObject(penParent);
  obDeleteObject(pbfp);
  obDeleteObject(pbfpParent);
}

// No entity is placed; the editor's questions are answered by the properties alone.
TEST_F(BarrierFieldEntity, TheEditorBoxIsTheModelsStretchedAndStaysOrdered) {
  CBarrierFieldProperties *pbfp = NewBarrierProperties();
  // Until a model is set the box is a cube of 1.1 a side around the origin.
  const FLOAT f = 0.55f;
  EXPECT_EQ(pbfp->GetEditorBox(), Box3f(-f, -f, -f, f, f, f));
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  pmc->mc_boxBoundingBox = Box3f(0, -1, -2, 1, 2, 3);
  pbfp->ep_pmcModel = pmc;
  // Each axis is multiplied by its stretch and then put in order. In the last row Y runs from -1
  // to 2 and is stretched by -1, giving 1 and -2, which must be swapped to -2 and 1 or the minimum
  // would lie above the maximum. Z halves from -2..3 to -1..1.5.
  const struct {
    Vector3f vStretch;
    Box3f box;
  } aCases[] = {
    {Vector3f(1, 1, 1), Box3f(0, -1, -2, 1, 2, 3)},
    {Vector3f(-1, 1, 1), Box3f(-1, -1, -2, 0, 2, 3)},
    {Vector3f(2, -1, 0.5f), Box3f(0, -2, -1, 2, 1, 1.5f)},
  };
  for (const auto &c : aCases) {
    // A negative stretch is accepted and read back with its sign; only the box derived from it is
    // reordered.
    EXPECT_TRUE(pbfp->SetEditorSize(c.vStretch));
    Vector3f vStretch;
    EXPECT_TRUE(pbfp->GetEditorSize(vStretch));
    EXPECT_EQ(vStretch, c.vStretch);
    EXPECT_EQ(pbfp->GetEditorBox(), c.box) << c.vStretch.x << " " << c.vStretch.y;
  }
  CString strCommand;
  CVariantList vl;
  EXPECT_TRUE(pbfp->GetExecutionCommand_EDT(strCommand, vl));
  EXPECT_STREQ((const char *)strCommand, "Command.SwitchToEditor");
  ASSERT_EQ(vl.vl_avnt.Count(), 1);
  // With a null first argument the call reports failure and must neither add to the list nor empty
  // it, so the one entry from above remains.
  EXPECT_FALSE(pbfp->ScriptGetExecutionCommand(nullptr, &vl));
  EXPECT_EQ(vl.vl_avnt.Count(), 1);
  obDeleteObject(pbfp);
}

TEST_F(BarrierFieldEntity, AStretchThatIsNoNumberIsOneAndTheBoundingBoxIsTheHulls) {
  CBarrierFieldProperties *pbfp = NewBarrierProperties();
  pbfp->ep_vStretch = Vector3f(std::numeric_limits<FLOAT>::quiet_NaN(), 2, std::numeric_limits<FLOAT>::infinity());
  // Run before the placing, so the entity is built from the repaired stretch. Each component is
  // judged alone: NaN and infinity become 1 and the 2 is kept.
  pbfp->mdPostRead();
  EXPECT_EQ(pbfp->ep_vStretch, Vector3f(1, 2, 1));
  CBarrierFieldEntity *pen = PlaceField<CBarrierFieldEntity>(pbfp);
  ASSERT_NE(pen, nullptr);
  Box3f box, boxHull;
  pen->GetBoundingBox(box);
  pen->en_hhuHull.Get()->GetLocalBox(boxHull);
  EXPECT_EQ(box, boxHull);
  // Without the hull the model's box, without either the empty box.
  pen->en_hhuHull.Get()->DeleteSubtree();
  // The model renderable outlives the hull's subtree, since it is not a child of the hull; its box
  // can still be read here.
  pen->GetBoundingBox(box);
  EXPECT_EQ(box, pen->en_hmrModel.Get()->GetBoundingBox());
  pen->en_hmrModel.Get()->DeleteSubtree();
  pen->GetBoundingBox(box);
  // The empty box is inside out, with its minimum above its maximum, so the first point taken in
  // would set both ends.
  EXPECT_EQ(box, Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f));
  pen->Delete();
  obDeleteObject(pbfp);
}

}  // namespace
