/*
 * Builds the turret model in code and keeps the world in which turret tests run. SetUp declares
 * the test types, makes the model and passes a set of parameters through a resource file; each
 * properties object then points at that one model and those same parameters. The fixture records
 * the properties it hands out and deletes them in TearDown, after the world that used them is
 * gone. The joint lookups go from a turret's current mechanism to a part by name, so the part
 * names given while building the model must match the names the lookups ask for.
 */
#include "Game/Tests/PuppetKinds/Vehicles/Turret/TurretWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

CDataType *CCountingTurret::mdGetDataType(void) const { return mdTypeOf<CCountingTurret>(); }

namespace {

constexpr SDeclRecord _adrTurretWorldTest[] = {
  mdStruct<CCountingTurret>("CCountingTurret").Base("CTurretPuppetEntity"),
};

// Fills a part in place with one dynamic body and one box shape. The joint may be null, which
// leaves the part without one. The shape array has to get its element before that element is
// written.
void TwfBoxPart(CMechanismPartTemplate &mpt, const char *strName, const Vector3f &vSize, CJointTemplate *pjt) {
  mpt.mpt_idPartName = IDENT(strName);
  mpt.mpt_pbtBody = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  mpt.mpt_pjtJoint = pjt;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
}

// A hinge whose stops (degrees) are both 0 holds the base where it is.
CHingeJointTemplate *TwfHinge(FLOAT fLo, FLOAT fHi) {
  CHingeJointTemplate *pjt = new (mdTypeOf<CHingeJointTemplate>()) CHingeJointTemplate;
  pjt->jt_fLoLimit = fLo;
  pjt->jt_fHiLimit = fHi;
  return pjt;
}

// Only the root part is made here; callers add children to mt_mptRoot afterwards. The name is what
// NewTurret passes to SetCurrentMechanism to choose this mechanism.
CMechanismTemplate *TwfTemplate(const char *strName, BOOL bRootJoint) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strName);
  TwfBoxPart(pmt->mt_mptRoot, "Base", Vector3f(1, 1, 1), bRootJoint ? TwfHinge(0, 0) : nullptr);
  return pmt;
}

}  // namespace
MD_DECLARE_BLOCK("TurretTest", "TurretWorldTest", _adrTurretWorldTest);

Ptr<CModelConfiguration> tstTurretModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;

  CMechanismTemplate *pmtWheel = TwfTemplate("Default", TRUE);
  pmtWheel->mt_mptRoot.mpt_aptChildren.New(1);
  // The reference points into the child array, so the array must have its final size before the
  // reference is taken.
  CMechanismPartTemplate &mptGun = pmtWheel->mt_mptRoot.mpt_aptChildren[0];
  CWheelJointTemplate *pjtGun = new (mdTypeOf<CWheelJointTemplate>()) CWheelJointTemplate;
  pjtGun->jt_fLimitLo_Drive = -30.0f;
  pjtGun->jt_fLimitHi_Drive = 60.0f;
  pjtGun->jt_bFixedSuspension = TRUE;
  TwfBoxPart(mptGun, "Gun", Vector3f(0.4f, 0.4f, 1.2f), pjtGun);
  mptGun.mpt_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  pmth->mts_cmtMechanisms.Add(pmtWheel);

  CMechanismTemplate *pmtHinges = TwfTemplate("Hinges", TRUE);
  pmtHinges->mt_mptRoot.mpt_aptChildren.New(1);
  CMechanismPartTemplate &mptLR = pmtHinges->mt_mptRoot.mpt_aptChildren[0];
  // The stops span 370 degrees, more than a full circle, so every heading lies between them. The
  // joint keeps its frame unturned and swings the gun left and right about the vertical axis.
  TwfBoxPart(mptLR, "GunLR", Vector3f(0.6f, 0.3f, 0.6f), TwfHinge(-185.0f, 185.0f));
  mptLR.mpt_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0.8f, 0));
  mptLR.mpt_aptChildren.New(1);
  CMechanismPartTemplate &mptUD = mptLR.mpt_aptChildren[0];
  // The up-down hinge turns about the gun's x axis.
  CHingeJointTemplate *pjtUD = TwfHinge(-20.0f, 45.0f);
  // A bank of -90 degrees carries the joint's y axis, about which the left-right hinge turns, onto
  // x. Without it this hinge would turn the gun sideways as well and its stops would not limit the
  // pitch.
  pjtUD->jt_qvRelPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(0, 0, -MTH_PI / 2.0f)), Vector3f(0, 0, 0));
  TwfBoxPart(mptUD, "GunUD", Vector3f(0.3f, 0.3f, 1.2f), pjtUD);
  mptUD.mpt_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0.5f, 0));
  pmth->mts_cmtMechanisms.Add(pmtHinges);

  pmth->mts_cmtMechanisms.Add(TwfTemplate("Bare", TRUE));
  pmth->mts_cmtMechanisms.Add(TwfTemplate("Loose", FALSE));
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

void TurretWorldFixture::SetUp(void) {
  PuppetWorldFixture::SetUp();
  // The module outlives a single test. The first SetUp declares it, and later ones find it present
  // and declare only its blocks again.
  if (modFindModule("TurretTest") == nullptr) mdDeclareModule("TurretTest");
  else mdDeclareModuleBlocks("TurretTest");
  twf_pmcModel = tstTurretModel();
  Ptr<CResource> pres(new (mdTypeOf<CTurretPuppetParams>()) CTurretPuppetParams);
  // The tests use the object that comes back from the file and not the one built here. The static
  // cast relies on the file holding the same class that was just written.
  twf_ptpp = Ptr<CTurretPuppetParams>(static_cast<CTurretPuppetParams *>(tstWriteResourceFile(TWF_PARAMS_FILE, pres).Get()));
  ASSERT_NE(twf_ptpp.Get(), nullptr);
}

void TurretWorldFixture::TearDown(void) {
  // The world goes first because its turrets were created from the properties deleted next. The
  // model and parameters are let go before unused stock is freed, as a pointer still held here
  // would keep them in use. The file is removed last.
  PuppetWorldFixture::TearDown();
  for (CPuppetProperties *ppr : twf_appr) obDeleteObject(ppr);
  twf_appr.clear();
  twf_ptpp = nullptr;
  twf_pmcModel = nullptr;
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(TWF_PARAMS_FILE)) filDeleteFile_t(ec, TWF_PARAMS_FILE);
}

void TurretWorldFixture::SetUpTurretProperties(CPuppetProperties *ppr, const Vector3f &vPosition,
                                               FLOAT fHeadingDegrees) {
  // Headings come in degrees and are stored as a rotation made from radians, so 90 becomes about
  // 1.57.
  ppr->ep_qvPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(fHeadingDegrees * MTH_PI / 180.0f, 0, 0)), vPosition);
  ppr->ep_pmcInstanceModel = twf_pmcModel;
  ppr->ep_pppPuppetParams = twf_ptpp;
  // From here on the fixture owns the properties; a test that deleted them itself would have them
  // deleted twice.
  twf_appr.push_back(ppr);
}

// Gives nullptr when there is no mechanism, no part named "Gun", or a joint there that is not a
// wheel joint. Tests can therefore use it to ask whether a mechanism has such a gun at all.
CWheelJoint *TurretWorldFixture::GunJoint(CTurretPuppetEntity *pen) {
  CMechanism *pmch = pen->en_pmch;
  const INDEX i = pmch != nullptr ? pmch->GetPartIndex(IDENT("Gun")) : -1;
  return i >= 0 ? dynamic_cast<CWheelJoint *>(pmch->mch_aptMechanismParts[i].mp_pjoJoint) : nullptr;
}

// The same lookup for a part of any name, with nullptr when its joint is not a hinge.
CHingeJoint *TurretWorldFixture::HingeOf(CTurretPuppetEntity *pen, const char *strPart) {
  CMechanism *pmch = pen->en_pmch;
  const INDEX i = pmch != nullptr ? pmch->GetPartIndex(IDENT(strPart)) : -1;
  return i >= 0 ? dynamic_cast<CHingeJoint *>(pmch->mch_aptMechanismParts[i].mp_pjoJoint) : nullptr;
}
