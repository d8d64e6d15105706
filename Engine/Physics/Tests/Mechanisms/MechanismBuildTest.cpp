// Building mechanisms from their templates: the masses and inertia of the
// parts, where their bodies sit, how bodiless parts join their parents, and
// what a missing template gives.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Mechanisms/MechanismMotionHandler.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include <cmath>

namespace {

// Each test describes a model to the rig as a list of parts, builds a mechanism from the template
// that results, and compares its parts, bodies, hulls and masses with values worked out by hand.
// Template() reaches into the model so that a test can change the template, and a change must come
// before Build() if the built mechanism is to show it. Some tests also skip the build step and
// hand a mass record straight to ComputePartMassProperties() and ComputePartInertia(), which read
// the template at the time of the call. The mechanisms and renderables come from the fixture, so a
// test may hold several at once.
class MechanismBuildTest : public MechanismRigFixture {
protected:
  // The rig's template of a model.
  static CMechanismTemplate &Template(CModelConfiguration *pmc) { return *pmc->mc_pmthMechanisms->mts_cmtMechanisms[0]; }
  // A mechanism built from the rig's template of the model, placed as given.
  CMechanism &Build(CModelConfiguration *pmc, const QuatVect &qv = QuatVect::Identity(),
                    const Vector3f &vStretch = Vector3f(1, 1, 1)) {
    CMechanism &mch = NewMechanism();
    mch.CreateFromModel(IDENT(MRG_TEMPLATE), NewRenderable(pmc, qv, vStretch));
    return mch;
  }
  static void ExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat) {
    // The tolerance is absolute, so it suits values of about one to ten. Larger values are divided
    // by what is expected before they come here, as the inertia test does.
    EXPECT_NEAR(v.x, vExpected.x, 1e-5f) << strWhat;
    EXPECT_NEAR(v.y, vExpected.y, 1e-5f) << strWhat;
    EXPECT_NEAR(v.z, vExpected.z, 1e-5f) << strWhat;
  }
};

}  // namespace

TEST_F(MechanismBuildTest, PartsGetBodiesHullsNamesAndParentsInTemplateOrder) {
  // An entry holds the name, the index of the parent in this list (-1 for the root), the position,
  // the size of the box and the kind of body.
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                          {"Arm", 0, Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f), MRB_KINEMATIC},
                                          {"Lid", 0, Vector3f(0, 0, 1), Vector3f(1, 0.1f, 1), MRB_NONE}});
  CMechanism &mch = Build(pmc, QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0)));
  // Asserted, not just expected: the code below indexes all three parts and would read past the
  // end of a shorter array.
  ASSERT_EQ(mch.GetPartCount(), 3);
  EXPECT_EQ(mch.mch_idMechanismName, IDENT(MRG_TEMPLATE));
  EXPECT_EQ(mch.mch_penOwner, mrg_penOwner);
  EXPECT_EQ(mch.GetPartIndex(IDENT("Lid")), 2);
  EXPECT_EQ(mch.GetPartIndex(IDENT("Tail")), -1);

  const CMechanismPart &mpRoot = mch.mch_aptMechanismParts[0];
  const CMechanismPart &mpArm = mch.mch_aptMechanismParts[1];
  const CMechanismPart &mpLid = mch.mch_aptMechanismParts[2];
  EXPECT_EQ(mpRoot.mp_iParent, -1);
  EXPECT_EQ(mpArm.mp_iParent, 0);
  EXPECT_EQ(mpLid.mp_iParent, 0);
  // The casts tell the two kinds of body apart. They are asserted because both bodies are
  // dereferenced just below.
  ASSERT_NE(dynamic_cast<CDynamicBody *>(mpRoot.mp_pboBody), nullptr);
  ASSERT_NE(dynamic_cast<CKinematicBody *>(mpArm.mp_pboBody), nullptr);
  EXPECT_EQ(mpRoot.mp_pboBody->bo_pmchMechanism, &mch);
  EXPECT_EQ(mpArm.mp_pboBody->bo_iMechanismPart, 1);
  EXPECT_EQ(mpRoot.mp_pboBody->as_penOwner, mrg_penOwner);
  // The bodiless part's hull is its aspect, below the root's body.
  EXPECT_EQ(mpLid.mp_pboBody, nullptr);
  ASSERT_NE(mpLid.mp_phuHull, nullptr);
  EXPECT_EQ(mpLid.mp_phuHull->as_pasParent, mpRoot.mp_pboBody);
  EXPECT_EQ(mpLid.mp_phuHull->hu_pboBody, mpRoot.mp_pboBody);
  EXPECT_EQ(mch.GetPartAspect(2), mpLid.mp_phuHull);
  EXPECT_EQ(mch.GetRootAspect(), mpRoot.mp_pboBody);
  // A part's body by name: none for the bodiless part or a missing name.
  EXPECT_EQ(mch.GetPartBody(IDENT("Arm")), mpArm.mp_pboBody);
  EXPECT_EQ(mch.GetPartBody(IDENT("Lid")), nullptr);
  EXPECT_EQ(mch.GetPartBody(IDENT("Tail")), nullptr);

  // The root was placed at (10, 0, 0), so the arm's (0, 1, 0) ends at (10, 1, 0). The lid has no
  // body and still gets its placement, through its hull.
  ExpectNear(mpArm.GetPlacement().v, Vector3f(10, 1, 0), "arm");
  ExpectNear(mpLid.GetPlacement().v, Vector3f(10, 0, 1), "lid");
  // The renderable hangs from the root part, and the model follows the parts.
  EXPECT_EQ(mch.mch_pre->as_pasParent, mpRoot.mp_pboBody);
  EXPECT_NE(mch.mch_pmmhMotionHandler, nullptr);

  CDynamicContainer<CAspect> cas;
  // The aspects come in part order: a part's body where it has one, otherwise its hull. Code that
  // indexes this list by part relies on that.
  mch.CollectPartAspects(cas);
  ASSERT_EQ(cas.Count(), 3);
  EXPECT_EQ(cas[0], mpRoot.mp_pboBody);
  EXPECT_EQ(cas[1], mpArm.mp_pboBody);
  EXPECT_EQ(cas[2], mpLid.mp_phuHull);
  // Fall protection reaches every part's aspect, bodies and a hull alike.
  mch.SetFallProtection();
  for (INDEX i = 0; i < cas.Count(); i++) EXPECT_NE(cas[i]->as_ulFlags & ASF_FALLPROTECTION, 0u) << i;
}

TEST_F(MechanismBuildTest, APartWithoutBodyOrShapeStandsAsADummyHull) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                          {"Marker", 0, Vector3f(0, 2, 0), Vector3f(1, 1, 1), MRB_NONE}});
  // The rig gives each part a box, so the marker's shape is removed before Build() reads the
  // template. The part then has neither body nor shape, and something must still carry its
  // placement.
  Template(pmc).mt_mptRoot.mpt_aptChildren[0].mpt_astShapes.Clear();
  CMechanism &mch = Build(pmc);
  ASSERT_EQ(mch.GetPartCount(), 2);
  CDummyHull *phu = dynamic_cast<CDummyHull *>(mch.mch_aptMechanismParts[1].mp_phuHull);
  ASSERT_NE(phu, nullptr);
  EXPECT_EQ(phu->hu_pmchMechanism, &mch);
  EXPECT_EQ(phu->as_pasParent, mch.mch_aptMechanismParts[0].mp_pboBody);
  EXPECT_EQ(phu->as_penOwner, mrg_penOwner);
  EXPECT_TRUE(phu->IsInitialized());
  ExpectNear(mch.mch_aptMechanismParts[1].GetPlacement().v, Vector3f(0, 2, 0), "marker");
}

TEST_F(MechanismBuildTest, ShapesOfZeroSizeGiveTheRelativeMassAndNoInertia) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(0, 0, 0), MRB_DYNAMIC}});
  Template(pmc).mt_mptRoot.mpt_fRelativeMass = 2.5f;
  CMechanism &mch = Build(pmc);
  ASSERT_EQ(mch.GetPartCount(), 1);
  const CBody *pbo = mch.mch_aptMechanismParts[0].mp_pboBody;
  ASSERT_NE(pbo, nullptr);
  // With no size there is no shape mass to take a share by, so the relative mass is used as it
  // stands: 2.5 in, exactly 2.5 out.
  EXPECT_EQ(pbo->bo_fMass, 2.5f);
  EXPECT_EQ(pbo->bo_vI, Vector3f(0, 0, 0));

  // The record itself, for a template with two empty shapes.
  CMechanismPartMassProperties mpmp;
  mpmp.mpmp_pmpTemplate = &Template(pmc).mt_mptRoot;
  // The stretch of 3 must change nothing here: a zero size stays zero, and the relative mass that
  // stands in for it is not scaled.
  mch.ComputePartMassProperties(mpmp, Vector3f(3, 3, 3));
  EXPECT_EQ(mpmp.mpmp_fMass, 2.5f);
  EXPECT_EQ(mpmp.mpmp_vInertia, Vector3f(0, 0, 0));
  ASSERT_EQ(mpmp.mpmp_afShapeMass.Count(), 1);
  EXPECT_EQ(mpmp.mpmp_afShapeMass[0], 0.0f);
}

TEST_F(MechanismBuildTest, TheBodySitsAtTheCentreOfMassStretchedWithThePart) {
  struct {
    BOOL bBalance;
    Vector3f vBody;
    const char *strWhat;
  } acase[] = {
    // The part at (0, 1, 0) x 2; the offset (0, 0.5, 0) x 2 on top.
    {TRUE, Vector3f(0, 3, 0), "balanced"},
    // The shape's centre (1, 0, 0) joins the offset: (1, 0.5, 0) x 2.
    {FALSE, Vector3f(2, 3, 0), "shape centre"},
  };
  for (const auto &c : acase) {
    // The model is made anew for each case, so the changes to one template do not carry over to
    // the next. The closing FALSE asks for a model without bones.
    Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                            {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}},
                                           FALSE);
    CMechanismPartTemplate &mpt = Template(pmc).mt_mptRoot.mpt_aptChildren[0];
    // The shape is moved away from the part's origin. Otherwise the two cases would give the same
    // centre and the switch would go untested.
    mpt.mpt_astShapes[0].mst_phtHull->hut_qvRelPlacement.v = Vector3f(1, 0, 0);
    mpt.mpt_bCenterOfMassInPartPosition = c.bBalance;
    mpt.mpt_vMassCenterOffset = Vector3f(0, 0.5f, 0);
    CMechanism &mch = Build(pmc, QuatVect::Identity(), Vector3f(2, 2, 2));
    ASSERT_EQ(mch.GetPartCount(), 2) << c.strWhat;
    const CMechanismPart &mp = mch.mch_aptMechanismParts[1];
    // In the second case the part is at (0, 2, 0) after the stretch and the centre adds (2, 1, 0),
    // which gives (2, 3, 0). The first case leaves out the shape's x and ends at (0, 3, 0).
    ExpectNear(mp.mp_pboBody->GetAbsolutePlacement().v, c.vBody, c.strWhat);
    // The part itself stays where the template puts it.
    ExpectNear(mp.GetPlacement().v, Vector3f(0, 2, 0), c.strWhat);
  }
}

TEST_F(MechanismBuildTest, ABodilessChildAddsItsMassToItsParentsBody) {
  // Two unit boxes share the total mass of 100 by their diagonals.
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                          {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 1, 1), MRB_NONE}});
  CMechanism &mch = Build(pmc);
  ASSERT_EQ(mch.GetPartCount(), 2);
  // The boxes are equal, so each is worth 50. The lid has no body to hold its half, and the root's
  // body takes it: 50 + 50 = 100.
  EXPECT_NEAR(mch.mch_aptMechanismParts[0].mp_pboBody->bo_fMass, 100.0f, 1e-3f);
  EXPECT_NEAR(mch.GetMass(), 100.0f, 1e-3f);

  // Without the child's share the root weighs half.
  Ptr<CModelConfiguration> pmcAlone = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                               {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  // Only the lid's kind of body differs from the model above, so the change in the root's mass
  // comes from that alone.
  CMechanism &mchAlone = Build(pmcAlone);
  EXPECT_NEAR(mchAlone.mch_aptMechanismParts[0].mp_pboBody->bo_fMass, 50.0f, 1e-3f);
  EXPECT_NEAR(mchAlone.mch_aptMechanismParts[1].mp_pboBody->bo_fMass, 50.0f, 1e-3f);
}

TEST_F(MechanismBuildTest, StretchScalesTheMechanismsMassByItsLength) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  EXPECT_NEAR(Build(pmc).mch_fMass, 100.0f, 1e-3f);
  // The factor is the stretch's length against that of (1, 1, 1), which is 2 here, and not the
  // volume's 8: 100 becomes 200, not 800.
  EXPECT_NEAR(Build(pmc, QuatVect::Identity(), Vector3f(2, 2, 2)).mch_fMass, 200.0f, 1e-3f);
}

TEST_F(MechanismBuildTest, AnUnknownTemplateIsReportedAndBuildsNothing) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  CModelRenderable *pmr = NewRenderable(pmc, QuatVect::Identity());
  const CString strModel = pmr->GetModelInstance()->GetConfigurationName();
  // Lines are gathered from here on, so this must stand before the call that is to warn.
  CLogLines ll(LL_WARNING);
  CMechanism &mch = NewMechanism();
  mch.CreateFromModel(IDENT("Wheels"), pmr);
  EXPECT_TRUE(ll.Has(std::string("Mechanism 'Wheels' not found in model '") + strModel.ConstData() + "'!\n"));
  // A failed creation leaves the mechanism empty: no parts, no name and no renderable, although a
  // valid renderable was passed.
  EXPECT_EQ(mch.GetPartCount(), 0);
  EXPECT_TRUE(mch.mch_idMechanismName.IsEmpty());
  EXPECT_EQ(mch.mch_pre, nullptr);
  // FindTemplate() gives an index into the model's templates, so 0 is a hit and only -1 means that
  // there is none.
  EXPECT_EQ(CMechanism::FindTemplate(IDENT("Wheels"), pmr), -1);
  EXPECT_EQ(CMechanism::FindTemplate(IDENT(MRG_TEMPLATE), pmr), 0);

  // A model without a holder, and no renderable at all.
  Ptr<CModelConfiguration> pmcBare = CModelConfiguration::CreateObject();
  CModelRenderable *pmrBare = NewRenderable(pmcBare, QuatVect::Identity());
  EXPECT_EQ(CMechanism::FindTemplate(IDENT(MRG_TEMPLATE), pmrBare), -1);
  EXPECT_EQ(CMechanism::FindTemplate(IDENT(MRG_TEMPLATE), nullptr), -1);
  // The mechanism that failed above is used again, and a null renderable must leave it just as
  // empty.
  mch.CreateFromModel(IDENT(MRG_TEMPLATE), nullptr);
  EXPECT_EQ(mch.GetPartCount(), 0);
  // The count covers the whole test, so a lookup that logged a line of its own would show up here
  // as a third.
  EXPECT_EQ(ll.Take().size(), 2u);
}

TEST_F(MechanismBuildTest, OnlyPartsThatMoveBonesGetAMotionHandler) {
  struct {
    const char *strRootName;
    BOOL bWithBones;
    INDEX ctParts;
    BOOL bHandler;
  } acase[] = {
    {"Root", TRUE, 1, TRUE},    // one part named like a bone
    {"Root", FALSE, 1, FALSE},  // one part, no skeleton
    {"Root", FALSE, 2, TRUE},   // two parts always
  };
  for (const auto &c : acase) {
    std::vector<SMrgPart> aparts = {{c.strRootName, -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}};
    if (c.ctParts == 2) aparts.push_back({"Arm", 0, Vector3f(0, 1, 0), Vector3f(1, 1, 1), MRB_DYNAMIC});
    // The first two rows differ only in the bones. A single part gets a handler when there is a
    // bone of its name to move, and none without a skeleton.
    Ptr<CModelConfiguration> pmc = mrgModel(aparts, c.bWithBones);
    CMechanism &mch = Build(pmc);
    ASSERT_EQ(mch.GetPartCount(), c.ctParts);
    // Both sides are turned into truth values first, since a pointer is compared with a BOOL.
    EXPECT_EQ(mch.mch_pmmhMotionHandler != nullptr, c.bHandler != FALSE) << c.ctParts << " " << c.bWithBones;
    if (mch.mch_pmmhMotionHandler != nullptr) EXPECT_EQ(mch.mch_pmmhMotionHandler->mmh_pmchMechanism, &mch);
  }
}

TEST_F(MechanismBuildTest, TemplateSwitchesReachEveryBody) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                          {"Arm", 0, Vector3f(0, 1, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  CMechanismTemplate &mt = Template(pmc);
  // The switches are set before Build(), which carries them over to the bodies as flags.
  mt.mt_bQuickSleep = TRUE;
  mt.mt_bDamping = TRUE;
  mt.mt_bRootControlsSleeping = TRUE;
  mt.mt_aubIntercollisionTable.Push() = 0x10;
  Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  pma->ma_fFriction = 0.3f;
  mt.mt_pmaMaterial = pma;
  CMechanism &mch = Build(pmc);
  // A material made in place (not of a file) is copied, not shared.
  ASSERT_NE(mch.mch_pma.Get(), nullptr);
  EXPECT_NE(mch.mch_pma.Get(), pma.Get());
  EXPECT_EQ(mch.mch_pma->ma_fFriction, 0.3f);
  for (INDEX i = 0; i < mch.GetPartCount(); i++) {
    const ULONG ulFlags = mch.mch_aptMechanismParts[i].mp_pboBody->as_ulFlags;
    EXPECT_NE(ulFlags & ASF_QUICKSLEEP, 0u) << i;
    EXPECT_NE(ulFlags & ASF_DAMPING, 0u) << i;
    EXPECT_NE(ulFlags & ASF_ROOTCONTROLSSLEEPING, 0u) << i;
  }
  ASSERT_EQ(mch.mch_aubIntercollisionTable.Count(), 1);
  // Only the copying of the table is checked here. In the collision tests a first byte of 0x10
  // keeps parts 1 and 3 apart, and this mechanism has no such parts.
  EXPECT_EQ(mch.mch_aubIntercollisionTable[0], 0x10);

  // The collision type goes to every hull of every part.
  mch.SetCollisionType(IDENT("debris"));
  for (INDEX i = 0; i < mch.GetPartCount(); i++) {
    INDEX ctHulls = 0;
    for (CAspect *pas = mch.mch_aptMechanismParts[i].mp_pboBody->as_pasFirstChild; pas != nullptr;
         pas = pas->as_pasNextSibling) {
      // A body's children are not all hulls: the renderable hangs from the root's body too.
      // Whatever is not a hull is passed over.
      const CHull *phu = dynamic_cast<const CHull *>(pas);
      if (phu == nullptr) continue;
      ctHulls++;
      EXPECT_EQ(phu->hu_caCategory.ca_idCategory, IDENT("debris")) << i;
    }
    // Without this count the loop would also pass for a body with no hulls, having compared
    // nothing.
    EXPECT_EQ(ctHulls, 1) << i;
  }
  // Sleep puts every body to sleep.
  mch.Sleep();
  for (INDEX i = 0; i < mch.GetPartCount(); i++) {
    EXPECT_EQ(mch.mch_aptMechanismParts[i].mp_pboBody->as_ulFlags & ASF_ACTIVE, 0u) << i;
  }
}

TEST_F(MechanismBuildTest, InertiaSumsTheShapesAndIgnoresWhatAShapeCannotTell) {
  // A box of 2 x 2 x 2 at the part's origin, and a cone beside it that can
  // tell neither mass nor inertia.
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(2, 2, 2), MRB_DYNAMIC}});
  CMechanismTemplate &mt = Template(pmc);
  // The sphere inertia is switched off so that the box's own inertia per axis can be compared.
  mt.mt_bForceSphereInertia = FALSE;
  CMechanismPartTemplate &mpt = mt.mt_mptRoot;
  CMechanism &mch = Build(pmc);
  ASSERT_EQ(mch.GetPartCount(), 1);
  CMechanismPartMassProperties mpmpBox;
  mpmpBox.mpmp_pmpTemplate = &mpt;
  // The mass properties are computed first, because ComputePartInertia() goes on with the same
  // record.
  mch.ComputePartMassProperties(mpmpBox, Vector3f(1, 1, 1));
  mch.ComputePartInertia(mpt, Vector3f(1, 1, 1), mpmpBox);
  // The box's own inertia at density 1 x the mass per weight (100): mass 800,
  // (800 / 12) (4 + 4) per axis.
  const FLOAT fBoxI = 800.0f / 12.0f * 8.0f;
  // Divided by the expected value, the result can be held to 1e-5. At about 533.3 neighbouring
  // floats already lie some 6e-5 apart, more than the tolerance itself.
  ExpectNear(mpmpBox.mpmp_vInertia * (1.0f / fBoxI), Vector3f(1, 1, 1), "box");
  ExpectNear(mch.mch_aptMechanismParts[0].mp_pboBody->bo_vI * (1.0f / fBoxI), Vector3f(1, 1, 1), "body");

  // Made as a box at (3, 0, 0) and then given a cone's description. So far from the centre, it
  // would clearly change the inertia if it were counted.
  CPrimitiveHullTemplate *phtCone = mrgNewBoxShape(Vector3f(1, 1, 1), Vector3f(3, 0, 0));
  phtCone->pht_pdPrimitive = CPrimitiveDesc(PRT_CONE, 1, 1, 1);
  CHullTemplate *phtBox = mpt.mpt_astShapes[0].mst_phtHull;
  // The box's hull is taken out of its slot before New(2) sets up the array again, so that the old
  // slot no longer refers to it. It goes back in as the first of the two shapes.
  mpt.mpt_astShapes[0].mst_phtHull = nullptr;
  mpt.mpt_astShapes.New(2);
  mpt.mpt_astShapes[0].mst_phtHull = phtBox;
  mpt.mpt_astShapes[1].mst_phtHull = phtCone;
  CMechanismPartMassProperties mpmp;
  mpmp.mpmp_pmpTemplate = &mpt;
  // The offset is taken over from the box's record, so both inertias are about the same point and
  // can be compared exactly.
  mpmp.mpmp_qvOffset = mpmpBox.mpmp_qvOffset;
  mch.ComputePartInertia(mpt, Vector3f(1, 1, 1), mpmp);
  EXPECT_EQ(mpmp.mpmp_vInertia, mpmpBox.mpmp_vInertia);
}

TEST_F(MechanismBuildTest, MassPropertiesThatAreNotNumbersEndAsUnits) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC}});
  CMechanismPartTemplate &mpt = Template(pmc).mt_mptRoot;
  // Built while the template still holds good values. The bad ones below reach only the records,
  // not this mechanism's bodies.
  CMechanism &mch = Build(pmc);
  const FLOAT fNaN = std::nanf("");
  const FLOAT fInf = INFINITY;
  struct {
    Vector3f vSize;
    FLOAT fRelativeMass;
    Vector3f vOffset;
  } acase[] = {
    {Vector3f(fInf, 1, 1), 1.0f, Vector3f(0, 0, 0)},
    {Vector3f(fNaN, 1, 1), 1.0f, Vector3f(0, 0, 0)},
    {Vector3f(1, 1, 1), fNaN, Vector3f(0, 0, 0)},
    {Vector3f(1, 1, 1), fInf, Vector3f(0, 0, 0)},
    {Vector3f(1, 1, 1), 1.0f, Vector3f(fNaN, 0, fInf)},
  };
  for (const auto &c : acase) {
    // Size, relative mass and offset are all written again in each round, so a bad value from one
    // row cannot spoil the next. The cast holds because the rig's shape is a primitive.
    static_cast<CPrimitiveHullTemplate *>(mpt.mpt_astShapes[0].mst_phtHull)->pht_pdPrimitive =
      CPrimitiveDesc(PRT_BOX, c.vSize.x, c.vSize.y, c.vSize.z);
    mpt.mpt_fRelativeMass = c.fRelativeMass;
    mpt.mpt_vMassCenterOffset = c.vOffset;
    CMechanismPartMassProperties mpmp;
    mpmp.mpmp_pmpTemplate = &mpt;
    mch.ComputePartMassProperties(mpmp, Vector3f(1, 1, 1));
    EXPECT_TRUE(std::isfinite(mpmp.mpmp_fMass) && mpmp.mpmp_fMass > 0.0f);
    for (INDEX k = 0; k < mpmp.mpmp_afShapeMass.Count(); k++) EXPECT_TRUE(std::isfinite(mpmp.mpmp_afShapeMass[k]));
    // The last row puts its NaN in x and its infinity in z, so these are the two components to
    // check.
    EXPECT_TRUE(std::isfinite(mpmp.mpmp_qvOffset.v.x) && std::isfinite(mpmp.mpmp_qvOffset.v.z));
    // A reference into the record, not a copy: the check after ComputePartInertia() therefore sees
    // the values which that call left.
    const Vector3f &vI = mpmp.mpmp_vInertia;
    EXPECT_TRUE(std::isfinite(vI.x) && std::isfinite(vI.y) && std::isfinite(vI.z));
    mch.ComputePartInertia(mpt, Vector3f(1, 1, 1), mpmp);
    EXPECT_TRUE(std::isfinite(vI.x) && std::isfinite(vI.y) && std::isfinite(vI.z));
  }
  // Stretched out of range, the inertia gives up to (1, 1, 1).
  CMechanismPartMassProperties mpmp;
  // The last row left NaN and infinity in the offset. They are cleared here so that the stretch is
  // the only thing out of range.
  mpt.mpt_fRelativeMass = 1.0f;
  mpt.mpt_vMassCenterOffset = Vector3f(0, 0, 0);
  mpmp.mpmp_pmpTemplate = &mpt;
  // A size of 1e30 squared is 1e60, far above the largest float of about 3.4e38, so the products
  // in the inertia overflow.
  mch.ComputePartMassProperties(mpmp, Vector3f(1e30f, 1e30f, 1e30f));
  EXPECT_EQ(mpmp.mpmp_vInertia, Vector3f(1, 1, 1));
}

TEST_F(MechanismBuildTest, APartTreeNestedWithoutEndIsCutShortWithAWarning) {
  Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_NONE}}, FALSE);
  CMechanismPartTemplate *pmpt = &Template(pmc).mt_mptRoot;
  for (INDEX i = 0; i < 300; i++) {
    // Each array is sized once, before the pointer moves down into it, so the pointer to the
    // current part stays valid.
    pmpt->mpt_aptChildren.New(1);
    pmpt = &pmpt->mpt_aptChildren[0];
    pmpt->mpt_idPartName = IDENT("Link");
  }
  CLogLines ll(LL_WARNING);
  CMechanism &mch = Build(pmc);
  // The root and 300 links make 301 levels. The first 256 are built, the root and 255 links, and
  // the lowest 45 are left out.
  EXPECT_EQ(mch.GetPartCount(), 256);
  EXPECT_TRUE(ll.Has("CMechanism::CreateFromModel(): the parts of mechanism 'Rig' nest deeper than 256 levels; the "
                     "deeper ones are left out.\n"));
}
