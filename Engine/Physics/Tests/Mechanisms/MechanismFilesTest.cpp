// Files leave out a mechanism that its owner keeps only in members never
// written (it builds the mechanism anew when it starts), with its hulls,
// bodies and the joints of those bodies alone. The domains read back list
// what is left, and the grid holds no link of a left-out hull, without a
// warning.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// An owner that keeps one mechanism in a written member and builds another
// anew when it starts.
class CMftOwner : public CBaseEntity {
public:
  CMechanism *mo_pmchKept = nullptr;
  CMechanism *mo_pmchRebuilt = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMftOwner>(); }
};

// A file's root that owns two domains and what they list.
class CMftDomainFile : public CObject {
public:
  CCollisionDomain *mdf_pcd = nullptr;
  CPhysicsDomain *mdf_ppd = nullptr;
  CDynamicContainer<CHull, true> mdf_chuHulls;
  CDynamicContainer<CBody, true> mdf_cboBodies;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMftDomainFile>(); }
  ~CMftDomainFile() override {
    obDeleteObject(mdf_pcd);
    obDeleteObject(mdf_ppd);
  }
};

static constexpr SDeclMember _admMftOwner[] = {
  MD_MEMBER(CMftOwner, mo_pmchKept, "CMechanism*"),
  MD_MEMBER(CMftOwner, mo_pmchRebuilt, "CMechanism*").Flags(MDF_NOTSAVEDORCOPIED),
};
static constexpr SDeclMember _admMftDomainFile[] = {
  MD_MEMBER(CMftDomainFile, mdf_pcd, "CCollisionDomain*").Flags(MDF_OWNS),
  MD_MEMBER(CMftDomainFile, mdf_ppd, "CPhysicsDomain*").Flags(MDF_OWNS),
  MD_MEMBER(CMftDomainFile, mdf_chuHulls, "CDynamicContainer<CHull>").Flags(MDF_OWNS),
  MD_MEMBER(CMftDomainFile, mdf_cboBodies, "CDynamicContainer<CBody>").Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrMechanismFilesTest[] = {
  mdStruct<CMftOwner>("CMftOwner").Base("CBaseEntity").Members(_admMftOwner),
  mdStruct<CMftDomainFile>("CMftDomainFile").Base("CObject").Members(_admMftDomainFile),
};
MD_DECLARE_BLOCK("PhysicsTest", "MechanismFiles", _adrMechanismFilesTest);

namespace {

class MechanismFiles : public PhysicsFixture {
protected:
  CMftOwner *mf_pen = nullptr;
  CMechanism mf_mchKept, mf_mchRebuilt, mf_mchBoth, mf_mchOwnerless, mf_mchElsewhere;

  void SetUp() override {
    PhysicsFixture::SetUp();
    mf_pen = new (mdTypeOf<CMftOwner>()) CMftOwner;
    mf_pen->mo_pmchKept = &mf_mchKept;
    mf_pen->mo_pmchRebuilt = &mf_mchRebuilt;
    for (CMechanism *pmch : {&mf_mchKept, &mf_mchRebuilt, &mf_mchElsewhere}) pmch->mch_penOwner = mf_pen;
  }
  void TearDown() override {
    mf_pen->mo_pmchKept = nullptr;
    mf_pen->mo_pmchRebuilt = nullptr;
    mf_pen->Delete();
    PhysicsFixture::TearDown();
  }
};

}  // namespace

TEST_F(MechanismFiles, OnlyAMechanismHeldInMembersNeverWrittenGoesWithItsPartsAndTheirOwnJoints) {
  CPhyTestBody boKept, boRebuilt;
  boKept.bo_pmchMechanism = &mf_mchKept;
  boRebuilt.bo_pmchMechanism = &mf_mchRebuilt;
  const struct {
    const char *strCase;
    CMechanism *pmch;
    BOOL bLeftOut;
  } aCases[] = {
    {"kept in a written member", &mf_mchKept, FALSE},
    {"only in a member never written", &mf_mchRebuilt, TRUE},
    {"no owner", &mf_mchOwnerless, FALSE},
    {"not held by its owner", &mf_mchElsewhere, FALSE},
    {"none", nullptr, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    EXPECT_EQ(phyIsMechanismLeftOutOfFiles(c.pmch), c.bLeftOut);
    if (c.pmch != nullptr) {
      EXPECT_EQ(phyIsLeftOutOfFiles(mdTypeOf<CMechanism>(), c.pmch), c.bLeftOut);
    }
    CPhyTestHull hu;
    hu.hu_pmchMechanism = c.pmch;
    EXPECT_EQ(phyIsLeftOutOfFiles(hu.mdGetDataType(), &hu), c.bLeftOut);
    CPhyTestBody bo;
    bo.bo_pmchMechanism = c.pmch;
    EXPECT_EQ(phyIsLeftOutOfFiles(bo.mdGetDataType(), &bo), c.bLeftOut);
    // A joint of the body alone (to the world), either side.
    CFixedJoint jo;
    jo.jo_pboSrc = &bo;
    EXPECT_EQ(phyIsLeftOutOfFiles(jo.mdGetDataType(), &jo), c.bLeftOut);
    jo.jo_pboSrc = nullptr;
    jo.jo_pboDst = &bo;
    EXPECT_EQ(phyIsLeftOutOfFiles(jo.mdGetDataType(), &jo), c.bLeftOut);
    // With a body that stays, the joint stays; with one that goes, it goes
    // when this one goes.
    jo.jo_pboSrc = &boKept;
    EXPECT_FALSE(phyIsLeftOutOfFiles(jo.mdGetDataType(), &jo));
    jo.jo_pboSrc = &boRebuilt;
    EXPECT_EQ(phyIsLeftOutOfFiles(jo.mdGetDataType(), &jo), c.bLeftOut);
    jo.jo_pboSrc = nullptr;
    jo.jo_pboDst = nullptr;
    // A joint of no body is no part of anything.
    EXPECT_FALSE(phyIsLeftOutOfFiles(jo.mdGetDataType(), &jo));
  }
  // Named in a written member too, the mechanism stays.
  mf_pen->mo_pmchKept = &mf_mchRebuilt;
  EXPECT_FALSE(phyIsMechanismLeftOutOfFiles(&mf_mchRebuilt));
  // Other objects are never left out.
  EXPECT_FALSE(phyIsLeftOutOfFiles(mf_pen->mdGetDataType(), mf_pen));
}

TEST_F(MechanismFiles, LeftOutHullsAndBodiesAreNotReadBackAndTheGridHoldsNoLinkOfThem) {
  CMftDomainFile *pmdf = new (mdTypeOf<CMftDomainFile>()) CMftDomainFile;
  pmdf->mdf_pcd = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
  pmdf->mdf_ppd = new (mdTypeOf<CPhysicsDomain>()) CPhysicsDomain;
  CCollisionDomain &cd = *pmdf->mdf_pcd;
  cd.cd_pcgCollisionGrid->Setup(8, 256.0f);
  // Static hulls of no mechanism alternate with the parts of the one built
  // anew, some large enough for several cells, sharing cells.
  for (INDEX i = 0; i < 8; i++) {
    CPhyTestHull *phu = phytNewHull(Vector3f(i * 3.0f - 12.0f, 0, (i % 3) * 2.0f), Vector3f(0.5f + (i % 4) * 3.0f, 1, 0.5f));
    phu->hu_pmchMechanism = (i % 2) ? &mf_mchRebuilt : nullptr;
    phu->hu_iPartIndex = i;
    pmdf->mdf_chuHulls.Add(phu);
    cd.AddHull(phu);
    if (i < 4) cd.AddActiveHull(phu);
    CPhyTestBody *pbo = new (mdTypeOf<CPhyTestBody>()) CPhyTestBody;
    pbo->bo_pmchMechanism = phu->hu_pmchMechanism;
    pbo->bo_iMechanismPart = i;
    pmdf->mdf_cboBodies.Add(pbo);
    pmdf->mdf_ppd->AddBody(pbo);
    if (i < 4) pmdf->mdf_ppd->AddActiveBody(pbo);
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CMftDomainFile>(), pmdf);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  obDeleteObject(pmdf);

  CLogLines ll(LL_WARNING | LL_ERROR);
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CMftDomainFile>());
  CMftDomainFile &mdfRead = *(CMftDomainFile *)mp.mp_pvObject;
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  CCollisionDomain &cdRead = *mdfRead.mdf_pcd;
  CPhysicsDomain &pdRead = *mdfRead.mdf_ppd;
  // The even ones are left, in their order.
  ASSERT_EQ(cdRead.cd_chuHulls.Count(), 4);
  EXPECT_EQ(cdRead.cd_chuActiveHulls.Count(), 2);
  ASSERT_EQ(pdRead.pd_cboBodies.Count(), 4);
  EXPECT_EQ(pdRead.pd_cboActiveBodies.Count(), 2);
  EXPECT_EQ(mdfRead.mdf_chuHulls.Count(), 4);
  for (INDEX i = 0; i < 4; i++) {
    CHull *phu = cdRead.cd_chuHulls[i];
    EXPECT_EQ(phu->hu_iPartIndex, 2 * i);
    EXPECT_EQ(phu->hu_iInDomain, i);
    EXPECT_EQ(pdRead.pd_cboBodies[i]->bo_iMechanismPart, 2 * i);
    Box3f box;
    phu->GetAbsoluteBox(box);
    CDynamicContainer<CHull> chu;
    GetCollisionHullsNearBox(cdRead.cd_pcgCollisionGrid, nullptr, chu, box);
    EXPECT_TRUE(chu.Contains(phu)) << i;
    for (INDEX j = 0; j < chu.Count(); j++) EXPECT_NE(chu[j], nullptr);
  }
  CString strReason;
  EXPECT_TRUE(cdRead.cd_pcgCollisionGrid->IsConsistent(strReason)) << strReason.ConstData();
  // The read grid goes on working: a hull leaves it and the others stay.
  cdRead.RemoveHull(cdRead.cd_chuHulls[0]);
  EXPECT_TRUE(cdRead.cd_pcgCollisionGrid->IsConsistent(strReason)) << strReason.ConstData();
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}
