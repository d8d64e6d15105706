// What an entity answers through its model renderable (attachments, the
// visible-model test) and through its mechanism (mass and velocity).

#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>

namespace {

// An entity with a model renderable, its model instance and a mechanism.
class CEntityModelTestEntity : public CBaseEntity {
public:
  // Null until a test sets it, which stands for an entity without a model.
  CModelRenderable *emte_pmr = nullptr;  // owned
  CMechanism *emte_pmech = nullptr;      // not owned
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEntityModelTestEntity>(); }
  // The entity takes its renderable with it, so the tests delete only the entity and never the
  // renderable.
  ~CEntityModelTestEntity() override { obDeleteObject(emte_pmr); }
  CModelRenderable *GetModelRenderable(void) override { return emte_pmr; }
  CMechanism *GetMechanism(void) override { return emte_pmech; }
};

// The test entity is declared in a module of its own.
constexpr SDeclRecord _adrEntityModelTest[] = {
  mdStruct<CEntityModelTestEntity>("CEntityModelTestEntity").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("EntityModelTest", "EntityModelTest", _adrEntityModelTest);

class EntityModelTest : public ::testing::Test {
protected:
  // The core declarations come first because the test module names CBaseEntity as its type's base.
  // The lookup keeps the module from being declared a second time when the next test of the
  // fixture runs.
  void SetUp() override {
    rttDeclareCore("Engine");
    if (modFindModule("EntityModelTest") == nullptr) mdDeclareModule("EntityModelTest");
  }
};

// Calls a script-callable function of the entity by name with the attachment name as its one
// argument, the way a script would, and reads the placement out of the returned variant.
QuatVect EntityModelTestCall(CEntity *pen, const char *strFunction, const char *strAttachment) {
  CStaticStackArray<CVariant> avnt;
  avnt.Push() = CVariant::FromString(strAttachment);
  CExceptionContext ec;
  // The type comes from the virtual mdGetDataType, so the call is made on the test entity's own
  // type although the pointer is a plain CEntity.
  const CVariant vnt = vmGenericFunctionCall(ec, CMetaPointer(pen->mdGetDataType(), pen), strFunction, &avnt, TRUE);
  EXPECT_FALSE(ec.HasException());
  return vnt.GetQuatVect();
}

}  // namespace

TEST_F(EntityModelTest, AttachmentsGoThroughTheModelRenderable) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  CModelConfigChild *pmccGun = pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Gun"));
  // The gun sits one unit up. Every placement expected of it further down derives from this
  // offset.
  pmccGun->SetTargetOffset(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  CEntityModelTestEntity *pen = new (mdTypeOf<CEntityModelTestEntity>()) CEntityModelTestEntity;

  // Without a model renderable nothing is found and nothing is visible.
  Matrix34f m = Matrix34f::Identity();
  EXPECT_FALSE(pen->GetAttachmentAbsolutePlacement(IDENT("Gun"), m));
  EXPECT_FALSE(pen->HasVisibleModel());
  EXPECT_EQ(pen->GetModelInstance(), nullptr);
  // Nothing is checked after this call: it only has to return quietly when there is no renderable
  // to attach to.
  pen->ShowAttachment(IDENT("Gun"));

  pen->emte_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pen->emte_pmr->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0));
  pen->emte_pmr->GetModelInstance()->SetConfiguration(pmc);
  EXPECT_TRUE(pen->HasVisibleModel());
  // The renderable and its configuration stay in place, so visibility is a separate condition from
  // having a model. The placement queries that follow run on the hidden model and still find the
  // gun.
  pen->emte_pmr->Hide();
  EXPECT_FALSE(pen->HasVisibleModel());

  // Neither placement has a rotation, so the offsets add up: (10, 0, 0) of the renderable plus (0,
  // 1, 0) of the gun gives (10, 1, 0). The relative form leaves out the renderable's part.
  EXPECT_EQ(EntityModelTestCall(pen, "GetAttachmentAbsolutePlacement", "Gun").v, Vector3f(10, 1, 0));
  EXPECT_EQ(EntityModelTestCall(pen, "GetAttachmentRelativePlacement", "Gun").v, Vector3f(0, 1, 0));
  // An unknown attachment gives the identity placement.
  EXPECT_EQ(EntityModelTestCall(pen, "GetAttachmentAbsolutePlacement", "Shield").v, Vector3f(0, 0, 0));

  CModelInstance *pmi = pen->emte_pmr->GetModelInstance();
  // The configuration has no child of this name, so the request attaches nothing.
  pen->ShowAttachment(IDENT("Shield"));
  EXPECT_EQ(pmi->GetAttachedChildCount(), 0);
  pen->ShowAttachment(IDENT("Gun"));
  ASSERT_EQ(pmi->GetAttachedChildCount(), 1);
  // What is attached is looked up on the instance, not on the configuration, and must carry the
  // offset set there.
  CModelConfigChild *pmcc = pmi->FindAttachedChild(IDENT("Gun"));
  ASSERT_NE(pmcc, nullptr);
  EXPECT_EQ(pmcc->GetTargetOffset().v, Vector3f(0, 1, 0));
  EXPECT_EQ(pmcc->mcc_ulFlags, 0u);
  // Hiding takes the child off the instance again, so the count drops instead of the child staying
  // with a hidden mark.
  pen->HideAttachment(IDENT("Gun"));
  EXPECT_EQ(pmi->GetAttachedChildCount(), 0);
  pen->Delete();
}

TEST_F(EntityModelTest, MechanismGivesMassAndVelocity) {
  CEntityModelTestEntity *pen = new (mdTypeOf<CEntityModelTestEntity>()) CEntityModelTestEntity;
  // Starts away from zero, so the check proves that the call writes a zero velocity when there is
  // no mechanism.
  Vector3f v(1, 1, 1);
  pen->GetLinearVelocity(v);
  EXPECT_EQ(v, Vector3f(0, 0, 0));
  EXPECT_EQ(pen->GetMechanismMass(), 0.0f);

  CBody *pbdA = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  CBody *pbdB = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  // The velocity is the mass-weighted mean of the parts: (1 x 4 + 3 x 0) / 4 = 1 along X. A plain
  // mean would give 2, which is why the two masses differ.
  pbdA->bo_fMass = 1.0f;
  pbdA->bo_vVelocity = Vector3f(4, 0, 0);
  pbdB->bo_fMass = 3.0f;
  CMechanism mech;
  mech.mch_aptMechanismParts.Push().mp_pboBody = pbdA;
  mech.mch_aptMechanismParts.Push().mp_pboBody = pbdB;
  mech.mch_aptMechanismParts.Push();  // a part without a body weighs nothing
  // The mechanism lives on the stack and the entity only points to it, so deleting the entity
  // leaves it alone.
  pen->emte_pmech = &mech;
  EXPECT_FLOAT_EQ(pen->GetMechanismMass(), 4.0f);
  pen->GetLinearVelocity(v);
  EXPECT_EQ(v, Vector3f(1, 0, 0));
  obDeleteObject(pbdA);
  obDeleteObject(pbdB);
  pen->Delete();
}

TEST_F(EntityModelTest, APlainEntityIsNotPlacedByAHolderAndItsModelSitsAtItsOrigin) {
  // Even a model with an attachment off the origin leaves a plain entity's
  // model offset at the identity.
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Grip"))->SetTargetOffset(
    QuatVect(Quaternion::Identity(), Vector3f(0, 0.5f, 0)));
  CEntityModelTestEntity *pen = new (mdTypeOf<CEntityModelTestEntity>()) CEntityModelTestEntity;
  EXPECT_EQ(pen->GetModelOffsetMatrix(), Matrix34f::Identity());
  pen->emte_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pen->emte_pmr->GetModelInstance()->SetConfiguration(pmc);
  EXPECT_EQ(pen->GetModelOffsetMatrix(), Matrix34f::Identity());

  const QuatVect qvBefore = pen->GetPlacement();
  // PlaceAt refuses with either value of its flag, and a refusal must leave the placement as it
  // was.
  for (BOOL bFlag : {FALSE, TRUE}) {
    EXPECT_FALSE(pen->PlaceAt(QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6)), bFlag)) << bFlag;
    EXPECT_EQ(pen->GetPlacement().v, qvBefore.v) << bFlag;
  }
  pen->Delete();
}
