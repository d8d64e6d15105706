// The external joint as a level builds it and scripts link it: the ball
// joint that stands in for a missing template, the anchor at a source
// attachment, the manipulator that pulls one attachment onto another, the
// break that is told once, and the joint a client rebuilds from the
// replicated ends and anchors.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/WorldObjects/Joints/ExternalJointEntity.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Rendering/Renderables/Simple/JointRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <cmath>
#include <limits>
#include <vector>

namespace {

// An end of the joint: one body under the part name "Body" and one
// attachment "Hook".
class CEjtEnd : public SBaseEntity {
public:
  // Null until the fixture sets it. The fixture's teardown deletes the body, not the end itself.
  CDynamicBody *ee_pbo = nullptr;
  // The hook's placement in the world, not relative to the body: moving the body leaves the hook
  // where it is.
  QuatVect ee_qvHook = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEjtEnd>(); }
  CAspect *GetAspect(const IDENT &idName) override { return idName == IDENT("Body") ? ee_pbo : nullptr; }
  BOOL GetAttachmentAbsolutePlacement(const IDENT &idAttachment, Matrix34f &m) override {
    // For any other name, the empty one included, the matrix stays untouched and the caller is
    // told there is no such attachment.
    if (idAttachment != IDENT("Hook")) return FALSE;
    m = ee_qvHook.ToMatrix();
    return TRUE;
  }
};
// Declares the class to the reflection, which the mdTypeOf<CEjtEnd>() allocations in NewEnd rely
// on.
constexpr SDeclRecord _adrExternalJointLinkTest[] = {
  mdStruct<CEjtEnd>("CEjtEnd").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("ExternalJointLinkTest", "ExternalJointLinkTest", _adrExternalJointLinkTest);

// An unrotated placement. With no rotation on any side, an anchor seen from a body is simply the
// hook's position minus the body's, which is how the expected values below are found.
QuatVect EjtAt(FLOAT fX, FLOAT fY, FLOAT fZ) { return QuatVect(Quaternion::Identity(), Vector3f(fX, fY, fZ)); }

// Joints are made through a registered entity class, as a level does it, while the ends are
// allocated directly and remembered for teardown. The joint entities are not tracked here.
class ExternalJointLink : public EntityCommandsFixture {
protected:
  CEntityClass *ejl_pec = nullptr;
  std::vector<CEjtEnd *> ejl_apenEnds;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // SetUp runs before each test but the module stays declared for the whole process, so only the
    // first run declares it.
    if (modFindModule("ExternalJointLinkTest") == nullptr) mdDeclareModule("ExternalJointLinkTest");
    ejl_pec = RegisterClass("CExternalJointEntity", "CExternalJointProperties", 0xC);
  }
  void TearDown(void) override {
    for (CEjtEnd *pen : ejl_apenEnds) {
      // The body pointer is taken before the entity is deleted, because the entity can't be asked
      // for it afterwards.
      CDynamicBody *pbo = pen->ee_pbo;
      pen->Delete();
      if (pbo != nullptr) pbo->DeleteSubtree();
    }
    EntityCommandsFixture::TearDown();
  }
  // Both placements are absolute. The end joins ejl_apenEnds, so a test must not delete it or its
  // body itself.
  CEjtEnd *NewEnd(const QuatVect &qvBody, const QuatVect &qvHook) {
    CEjtEnd *pen = new (mdTypeOf<CEjtEnd>()) CEjtEnd;
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pbo->as_penOwner = pen;
    pbo->SetAbsolutePlacement(qvBody);
    pbo->Activate();
    pen->ee_pbo = pbo;
    pen->ee_qvHook = qvHook;
    ejl_apenEnds.push_back(pen);
    return pen;
  }
  // A joint entity at the placement, made from its properties.
  CExternalJointEntity *NewJoint(const QuatVect &qv, CJointTemplate *pjt, FLOAT fBreakForce) {
    // The fields must be filled in before CreateEntity, since the entity is built from them there.
    // A null template is allowed and leads to a ball joint.
    CExternalJointProperties *pejp = static_cast<CExternalJointProperties *>(ejl_pec->CreateProperties());
    pejp->ep_qvPlacement = qv;
    pejp->ep_pjtJoint = pjt;
    pejp->ep_fBreakForce = fBreakForce;
    // The qualified name calls the base class version directly, whatever the derived properties
    // override.
    pejp->CEntityProperties::CreateEntity();
    return dynamic_cast<CExternalJointEntity *>(pejp->ep_penEntity);
  }
  static void ExpectNear(const Vector3f &vGot, const Vector3f &vWanted) {
    EXPECT_NEAR(vGot.x, vWanted.x, 1e-4f);
    EXPECT_NEAR(vGot.y, vWanted.y, 1e-4f);
    EXPECT_NEAR(vGot.z, vWanted.z, 1e-4f);
  }
};

}  // namespace

// With no template the joint is exactly a CBallJoint, not a derived kind, and the entity's own
// template pointer stays null. The break force comes from the properties, and the renderable
// stands at the entity's placement.
TEST_F(ExternalJointLink, WithoutATemplateABallJointGetsTheBreakForce) {
  CExternalJointEntity *pen = NewJoint(EjtAt(0, 2, 0), nullptr, 250.0f);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pjoJoint, nullptr);
  EXPECT_EQ(pen->en_pjoJoint->mdGetDataType(), mdTypeOf<CBallJoint>());
  EXPECT_EQ(pen->en_pjoJoint->jo_fBreakForce, 250.0f);
  EXPECT_EQ(pen->en_pjtJoint, nullptr);
  ASSERT_NE(pen->en_preJoint, nullptr);
  ExpectNear(pen->en_preJoint->GetAbsolutePlacement().v, Vector3f(0, 2, 0));
  EXPECT_FALSE(pen->en_pjoJoint->IsEnabled());  // nothing to join yet
}

// When both sides name the same body, it becomes the source and the destination stays null, which
// means the world. CEjtEnd answers only to "Body", so "Arm" and "Leg" give null on both sides, and
// linking with them takes the existing joint apart.
TEST_F(ExternalJointLink, EndsWithoutBodiesDetachAndOneBodyOnBothSidesJoinsTheWorld) {
  CExternalJointEntity *pen = NewJoint(EjtAt(0, 2, 0), nullptr, -1.0f);
  CEjtEnd *penA = NewEnd(EjtAt(0, 1, 0), EjtAt(0, 1.5f, 0));
  pen->Link(penA, penA, IDENT("Body"), IDENT("Body"), IDENT(), IDENT());
  EXPECT_EQ(pen->en_pjoJoint->jo_pboSrc, penA->ee_pbo);
  EXPECT_EQ(pen->en_pjoJoint->jo_pboDst, nullptr);
  EXPECT_TRUE(pen->en_pjoJoint->IsEnabled());
  pen->Link(penA, penA, IDENT("Arm"), IDENT("Leg"), IDENT(), IDENT());
  EXPECT_EQ(pen->en_pjoJoint->jo_pboSrc, nullptr);
  EXPECT_FALSE(pen->en_pjoJoint->IsEnabled());
}

TEST_F(ExternalJointLink, ASourceAttachmentAloneAnchorsThereAndKeepsTheSleepStates) {
  CExternalJointEntity *pen = NewJoint(EjtAt(0, 2, 0), nullptr, -1.0f);
  CEjtEnd *penSrc = NewEnd(EjtAt(0, 1, 0), EjtAt(0, 1.5f, 0));
  CEjtEnd *penDst = NewEnd(EjtAt(3, 1, 0), EjtAt(3, 1.5f, 0));
  // The second pass links a joint that is already attached, so relinking must keep the sleep
  // states too. Both bodies are put into a known state before each Link, because waking either one
  // there would show in the flags checked at the end.
  for (BOOL bSrcAwake : {FALSE, TRUE}) {
    if (bSrcAwake) {
      penSrc->ee_pbo->WakeUp();
    } else {
      penSrc->ee_pbo->Sleep();
    }
    penDst->ee_pbo->Sleep();
    pen->Link(penSrc, penDst, IDENT("Body"), IDENT("Body"), IDENT("Hook"), IDENT());
    CBallJoint *pjo = static_cast<CBallJoint *>(pen->en_pjoJoint);
    EXPECT_EQ(pjo->jo_pboSrc, penSrc->ee_pbo);
    EXPECT_EQ(pjo->jo_pboDst, penDst->ee_pbo);
    // The hook is 0.5 above the source and 3 to the left of the destination.
    ExpectNear(pjo->jo_qvPosInSrc.v, Vector3f(0, 0.5f, 0));
    ExpectNear(pjo->jo_qvPosInDst.v, Vector3f(-3, 0.5f, 0));
    EXPECT_EQ((penSrc->ee_pbo->as_ulFlags & ASF_ACTIVE) != 0, bSrcAwake);
    EXPECT_EQ(penDst->ee_pbo->as_ulFlags & ASF_ACTIVE, 0u);
  }
}

// Linking with both hooks overwrites the limits that came from the template: linear velocity goes
// from 1 to 10 and force from 5 to 3e38. A changed default in the template therefore doesn't show
// once such a link is made.
TEST_F(ExternalJointLink, BothAttachmentsGiveAManipulatorItsPullingLimits) {
  CManipulatorJointTemplate *pjt = new (mdTypeOf<CManipulatorJointTemplate>()) CManipulatorJointTemplate;
  pjt->jt_fMaxLinVel = 1.0f;
  pjt->jt_fMaxAngVel = 1.0f;
  pjt->jt_fMaxForce = 5.0f;
  CExternalJointEntity *pen = NewJoint(EjtAt(0, 2, 0), pjt, -1.0f);
  ASSERT_NE(pen->en_pjtJoint, nullptr);
  // Later edits to the template passed in can't reach the joint entity.
  EXPECT_NE(pen->en_pjtJoint, pjt);  // its own copy
  CManipulatorJoint *pjo = dynamic_cast<CManipulatorJoint *>(pen->en_pjoJoint);
  ASSERT_NE(pjo, nullptr);
  EXPECT_EQ(pjo->jo_fMaxLinVel, 1.0f);
  CEjtEnd *penSrc = NewEnd(EjtAt(0, 1, 0), EjtAt(0, 1.5f, 0));
  CEjtEnd *penDst = NewEnd(EjtAt(3, 1, 0), EjtAt(2, 1, 1));
  pen->Link(penSrc, penDst, IDENT("Body"), IDENT("Body"), IDENT("Hook"), IDENT("Hook"));
  EXPECT_EQ(pjo->jo_fMaxLinVel, 10.0f);
  // This is two pi, one full turn in radians.
  EXPECT_EQ(pjo->jo_fMaxAngVel, 6.2831855f);
  EXPECT_EQ(pjo->jo_fMaxForce, 3e38f);
  EXPECT_EQ(pjo->jo_fMaxTorque, 3e38f);
  // Each hook as its own body sees it: the source's pulled onto the
  // destination's.
  ExpectNear(pjo->jo_qvPosInSrc.v, Vector3f(0, 0.5f, 0));
  // The destination's hook at (2, 1, 1) minus its body at (3, 1, 0) gives (-1, 0, 1).
  ExpectNear(pjo->jo_qvPosInDst.v, Vector3f(-1, 0, 1));
}

// The break force of 1e-3 is far below the weight of the hanging body, so stepping the physics is
// enough to break the joint.
TEST_F(ExternalJointLink, ABrokenJointIsToldOnceAndStaysApartUntilTheNextLink) {
  CExternalJointEntity *pen = NewJoint(EjtAt(0, 6, 0), nullptr, 1e-3f);
  CEjtEnd *penBox = NewEnd(EjtAt(0, 5, 0), EjtAt(0, 6, 0));
  pen->Link(penBox, nullptr, IDENT("Body"), IDENT(), IDENT(), IDENT());
  ASSERT_TRUE(pen->en_pjoJoint->IsEnabled());
  CEventListenerInterface bl{"Broken"};
  CScriptInterface *psiOld = conSetCurrentConsole(&bl);
  // One step would do for the break; the further ones show that a joint already apart sends no
  // second "Broken".
  for (INDEX iStep = 0; iStep < 3; iStep++) ecf_pwo->wo_ppdPhysics->Step();
  EXPECT_FALSE(pen->en_pjoJoint->IsEnabled());
  EXPECT_EQ(pen->en_pjoJoint->jo_pboSrc, nullptr);
  EXPECT_EQ(bl.eli_astrSent, std::vector<std::string>{"Broken"});
  // No step follows this link, so the weak joint is checked before the body's weight can break it
  // again.
  pen->Link(penBox, nullptr, IDENT("Body"), IDENT(), IDENT(), IDENT());
  EXPECT_EQ(pen->en_pjoJoint->jo_pboSrc, penBox->ee_pbo);
  // The listener is a local of this test, so the console must stop pointing at it before the test
  // returns.
  conSetCurrentConsole(psiOld);
}

// PrepareNetSync, the member copy and ApplyReceivedState stand in for one network update. The twin
// is never linked by the test: it has to build its attachment from the received source handle,
// part names and anchors.
TEST_F(ExternalJointLink, AClientLinksFromTheEndsAndTakesOnlyFiniteAnchors) {
  CExternalJointEntity *pen = NewJoint(EjtAt(0, 2, 0), nullptr, -1.0f);
  CExternalJointEntity *penTwin = NewJoint(EjtAt(0, 2, 0), nullptr, -1.0f);
  CEjtEnd *penSrc = NewEnd(EjtAt(0, 1, 0), EjtAt(0, 1.5f, 0));
  pen->Link(penSrc, nullptr, IDENT("Body"), IDENT(), IDENT("Hook"), IDENT());
  EXPECT_EQ(pen->GetNetBehavior(), NEB_DYNAMIC);
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  // Entity handles reach a client as its own entities of the same IDs; the
  // copy without a network leaves them to the test.
  penTwin->en_henSrc = pen->en_henSrc;
  penTwin->ApplyReceivedState(0);
  CBallJoint *pjoTwin = static_cast<CBallJoint *>(penTwin->en_pjoJoint);
  EXPECT_EQ(pjoTwin->jo_pboSrc, penSrc->ee_pbo);
  ExpectNear(pjoTwin->jo_qvPosInSrc.v, Vector3f(0, 0.5f, 0));
  // Anchors that are no numbers leave the ones it has.
  penTwin->en_qvSrc.v.x = std::numeric_limits<FLOAT>::quiet_NaN();
  penTwin->ApplyReceivedState(0);
  // The NaN was written over a good anchor in the received member, yet the joint still has 0.5, so
  // the check comes before the joint is touched.
  ExpectNear(pjoTwin->jo_qvPosInSrc.v, Vector3f(0, 0.5f, 0));
  // A server joint without ends takes the client's apart.
  pen->Unlink();
  // Both the link and the source handle are cleared, so the next update carries a joint without
  // ends. The twin's handle is cleared by hand below for the same reason it was set by hand above.
  pen->en_henSrc = nullptr;
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  penTwin->en_henSrc = nullptr;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(pjoTwin->jo_pboSrc, nullptr);
}

// Infinity is replaced as well as NaN: both become -1, the value the other tests pass for a joint
// that isn't meant to break. The same properties object is used for both, so the field is spoiled
// anew on each pass.
TEST_F(ExternalJointLink, ABreakForceThatIsNotFiniteTakesItsDefault) {
  CExternalJointProperties *pejp = static_cast<CExternalJointProperties *>(ejl_pec->CreateProperties());
  for (FLOAT f : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    pejp->ep_fBreakForce = f;
    pejp->mdPostRead();
    EXPECT_EQ(pejp->ep_fBreakForce, -1.0f);
  }
}

TEST_F(ExternalJointLink, ACopyHasATemplateOfItsOwnAndNoEnds) {
  CExternalJointEntity *pen = NewJoint(EjtAt(0, 2, 0), new (mdTypeOf<CBallJointTemplate>()) CBallJointTemplate, -1.0f);
  CEjtEnd *penSrc = NewEnd(EjtAt(0, 1, 0), EjtAt(0, 1.5f, 0));
  pen->Link(penSrc, nullptr, IDENT("Body"), IDENT(), IDENT(), IDENT());
  // The data type passed in is that of pen itself, which is what makes the static cast of the
  // untyped result below valid.
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), mdTypeOf<CExternalJointEntity>(), pen);
  CExternalJointEntity *penCopy = static_cast<CExternalJointEntity *>(mp.mp_pvObject);
  ASSERT_NE(penCopy, nullptr);
  ASSERT_NE(penCopy->en_pjtJoint, nullptr);
  EXPECT_NE(penCopy->en_pjtJoint, pen->en_pjtJoint);
  EXPECT_EQ(penCopy->en_henSrc.Get(), nullptr);
  EXPECT_EQ(penCopy->en_henDst.Get(), nullptr);
  // Only the copy loses its ends; the original must stay linked.
  EXPECT_EQ(pen->en_henSrc.Get(), penSrc);
  // Restored, the copy builds its joint again from its template.
  penCopy->OnAfterRestore();
  ASSERT_NE(penCopy->en_pjoJoint, nullptr);
  EXPECT_NE(penCopy->en_pjoJoint, pen->en_pjoJoint);
  // The copy was made outside the fixture's lists, so the test deletes it itself.
  penCopy->Delete();
}
