/*
 * Builds the scene for the carrying tests: a carrier at the origin, objects of a chosen mass in
 * front of it, and a hull to grab them by. GrabAndTake joins the two steps of carrying, the grab
 * that records the grip and the update that makes the joint. The tests share one set of
 * manipulation parameters, saved in SetUp and put back in TearDown, so a test may change them
 * freely.
 */
#include "Game/Tests/Puppet/Grabbing/GrabbingFixture.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

CDataType *CGrbCarrier::mdGetDataType(void) const { return mdTypeOf<CGrbCarrier>(); }
CDataType *CGrbObject::mdGetDataType(void) const { return mdTypeOf<CGrbObject>(); }

namespace {
constexpr SDeclRecord _adrGrabbingTest[] = {
  mdStruct<CGrbCarrier>("CGrbCarrier").Base("CPwtWalkerPuppet"),
  mdStruct<CGrbObject>("CGrbObject").Base("CPwtWalkerPuppet"),
};
}  // namespace

MD_DECLARE_BLOCK("PuppetGrabbingTest", "PuppetGrabbingTest", _adrGrabbingTest);

void GrabbingFixture::SetUp(void) {
  PuppetWorldFixture::SetUp();
  // The module outlives a single test, so later tests find it and only declare its blocks again.
  if (modFindModule("PuppetGrabbingTest") == nullptr) mdDeclareModule("PuppetGrabbingTest");
  else mdDeclareModuleBlocks("PuppetGrabbingTest");
  // Needs the base SetUp first, as the parameters are reached through pwf_ppp.
  gf_ompSaved = Manipulation();
  // Pushes are spread over the last tick: there must have been one.
  Ticks(1);
}

void GrabbingFixture::TearDown(void) {
  if (gf_phuGrip != nullptr) gf_phuGrip->DeleteSubtree();
  gf_phuGrip = nullptr;
  // The parameters may already be gone, for instance when the base SetUp failed; then there is
  // nothing to restore.
  if (pwf_ppp.Get() != nullptr) Manipulation() = gf_ompSaved;
  PuppetWorldFixture::TearDown();
}

CGrbCarrier *GrabbingFixture::NewCarrier(void) {
  CGrbCarrier *pen = CreateOf<CGrbCarrier>(NewWalkerProperties(Vector3f(0, 0, 0)));
  pen->OnBoot();
  return pen;
}

CGrbObject *GrabbingFixture::NewObject(FLOAT fMass) {
  CGrbObject *pen = CreateOf<CGrbObject>(NewWalkerProperties(Vector3f(0, 0, -1.5f)));
  pen->OnBoot();
  CMechanism *pmch = pen->en_pmch;
  EXPECT_NE(pmch, nullptr);
  if (pmch == nullptr) return pen;
  for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
    // The other parts weigh nothing, so the whole object weighs exactly fMass.
    if (CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody) pbo->bo_fMass = i == 0 ? fMass : 0.0f;
  }
  return pen;
}

CBody *GrabbingFixture::RootBody(CPuppetEntity *pen) {
  CMechanism *pmch = pen->en_pmch;
  return pmch != nullptr && pmch->GetPartCount() > 0 ? pmch->mch_aptMechanismParts[0].mp_pboBody : nullptr;
}

CPrimitiveHull *GrabbingFixture::GripOf(CGrbObject *pen) {
  // One hull serves all objects: each call points it at another one, so an earlier result changes
  // too.
  if (gf_phuGrip == nullptr) gf_phuGrip = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  gf_phuGrip->hu_pboBody = RootBody(pen);
  gf_phuGrip->as_penOwner = pen;
  gf_phuGrip->hu_iPartIndex = 0;
  return gf_phuGrip;
}

void GrabbingFixture::GrabAndTake(CGrbCarrier *pen, CGrbObject *penObject, const Vector3f &vOffset) {
  const QuatVect qvBody = RootBody(penObject)->GetAbsolutePlacement();
  // The offset is in the body's own axes and turns with it.
  pen->GrabObject(GripOf(penObject), QuatVect(qvBody.q, qvBody.TransformPoint(vOffset)));
  pen->UpdateCarriedObject();
}

CManipulatorJoint *GrabbingFixture::JointOf(CPuppetEntity *pen) {
  // Null when nothing is taken, or when the joint is of another kind.
  return dynamic_cast<CManipulatorJoint *>(pen->en_hjoCarrying.Get());
}
