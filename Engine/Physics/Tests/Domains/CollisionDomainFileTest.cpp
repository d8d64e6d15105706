// A collision domain written by the metadata writer and read back: the
// reflected lists and grid survive, and the post-read leaves every hull at
// its position in a grid that finds it.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>

// A file's root that owns a domain and the hulls it lists.
class CPhyTestDomainFile : public CObject {
public:
  CCollisionDomain *tdf_pcdDomain = nullptr;
  CDynamicContainer<CHull, true> tdf_chuHulls;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPhyTestDomainFile>(); }
  // The destructor's body runs before the members are destroyed, so the domain goes while the hull
  // list still exists.
  ~CPhyTestDomainFile() override { obDeleteObject(tdf_pcdDomain); }
};

// Both members are flagged as owned, so the reflected ownership agrees with the class: the root
// holds the hulls, and the domain only lists them.
static constexpr SDeclMember _admPhyTestDomainFile[] = {
  MD_MEMBER(CPhyTestDomainFile, tdf_pcdDomain, "CCollisionDomain*").Flags(MDF_OWNS),
  MD_MEMBER(CPhyTestDomainFile, tdf_chuHulls, "CDynamicContainer<CHull>").Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrPhysicsFileTest[] = {
  mdStruct<CPhyTestDomainFile>("CPhyTestDomainFile").Base("CObject").Members(_admPhyTestDomainFile),
};
MD_DECLARE_BLOCK("PhysicsTest", "DomainFile", _adrPhysicsFileTest);

TEST(CollisionDomainFile, WrittenAndReadBackEveryHullIsAtItsPosition) {
  // The types must be declared before the first mdTypeOf below needs them.
  phytDeclareTypes();
  CPhyTestDomainFile *ptdf = new (mdTypeOf<CPhyTestDomainFile>()) CPhyTestDomainFile;
  ptdf->tdf_pcdDomain = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
  CCollisionDomain &cd = *ptdf->tdf_pcdDomain;
  cd.cd_pcgCollisionGrid->Setup(8, 256.0f);
  for (INDEX i = 0; i < 6; i++) {
    // The six hulls differ in position and width: x runs from -30 to 25 in steps of 11, and the
    // first size from 0.5 to 5.5.
    CPhyTestHull *phu = phytNewHull(Vector3f(i * 11.0f - 30.0f, 0, i * 5.0f), Vector3f(0.5f + i, 1, 0.5f));
    phu->SetCollisionType(CCollisionCategory("domain_file_solid"));
    ptdf->tdf_chuHulls.Add(phu);
    cd.AddHull(phu);
    // Hulls 1, 3 and 5 become active, hence the count of 3 after reading.
    if (i % 2) cd.AddActiveHull(phu);
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPhyTestDomainFile>(), ptdf);
  ASSERT_FALSE(ec.HasException());
  // Taken now because the grid is deleted with its root on the next line.
  const INDEX ctNodes = cd.cd_pcgCollisionGrid->cgd_agndNodes.Count();
  // The original goes before the file is read, so the read objects cannot lean on it.
  obDeleteObject(ptdf);

  // Writing left the stream at its end; reading must start from the beginning.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException());
  // The cast below relies on this type check, as the reader returns an untyped pointer.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CPhyTestDomainFile>());
  CPhyTestDomainFile *ptdfRead = (CPhyTestDomainFile *)mp.mp_pvObject;
  ASSERT_NE(ptdfRead->tdf_pcdDomain, nullptr);
  CCollisionDomain &cdRead = *ptdfRead->tdf_pcdDomain;
  ASSERT_EQ(cdRead.cd_chuHulls.Count(), 6);
  EXPECT_EQ(cdRead.cd_chuActiveHulls.Count(), 3);
  for (INDEX i = 0; i < cdRead.cd_chuHulls.Count(); i++) {
    CHull *phu = cdRead.cd_chuHulls[i];
    // Each hull stores its own index in the domain's list, and it must match after reading.
    EXPECT_EQ(phu->hu_iInDomain, i);
    EXPECT_EQ(phu->hu_caCategory, CCollisionCategory("domain_file_solid"));
    Box3f box;
    phu->GetAbsoluteBox(box);
    CDynamicContainer<CHull> chu;
    // Searching with the hull's own box must find it; a hull filed under a wrong cell would be
    // missed.
    GetCollisionHullsNearBox(cdRead.cd_pcgCollisionGrid, nullptr, chu, box);
    EXPECT_TRUE(chu.Contains(phu));
  }
  EXPECT_EQ(cdRead.cd_pcgCollisionGrid->cgd_iGridLevels, 8);
  EXPECT_EQ(cdRead.cd_pcgCollisionGrid->cgd_agndNodes.Count(), ctNodes);
  CString strReason;
  EXPECT_TRUE(cdRead.cd_pcgCollisionGrid->IsConsistent(strReason)) << strReason.ConstData();
  // Removing a read hull leaves the rest findable.
  cdRead.RemoveHull(cdRead.cd_chuHulls[0]);
  // Whichever hull now stands first must have had its stored index brought up to date.
  EXPECT_EQ(cdRead.cd_chuHulls[0]->hu_iInDomain, 0);
  // Deletes the root and what it owns. The hull removed from the domain is still in the root's
  // list, so it goes here too.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

// A stored grid square too small to find cells in is refused when read: the
// grid is set up again over the default square and finds every hull.
TEST(CollisionDomainFile, GridSquareTooSmallIsSetUpAgain) {
  phytDeclareTypes();
  CPhyTestDomainFile *ptdf = new (mdTypeOf<CPhyTestDomainFile>()) CPhyTestDomainFile;
  ptdf->tdf_pcdDomain = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
  CCollisionDomain &cd = *ptdf->tdf_pcdDomain;
  cd.cd_pcgCollisionGrid->Setup(8, 256.0f);
  for (INDEX i = 0; i < 3; i++) {
    CPhyTestHull *phu = phytNewHull(Vector3f(i * 9.0f, 0, 0), Vector3f(0.5f, 1, 0.5f));
    ptdf->tdf_chuHulls.Add(phu);
    cd.AddHull(phu);
  }
  // Written straight into the field after the hulls were added, so the file stores it as it is.
  // The value is tiny but above zero, so a check for zero alone would not catch it.
  cd.cd_pcgCollisionGrid->cgd_fGridWorldSize = 1e-40f;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPhyTestDomainFile>(), ptdf);
  ASSERT_FALSE(ec.HasException());
  obDeleteObject(ptdf);

  // Must exist before the read, as the warning is logged during it.
  CLogLines ll(LL_WARNING);
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  // The damage is repaired with a warning and does not fail the read.
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CCollisionDomain &cdRead = *((CPhyTestDomainFile *)mp.mp_pvObject)->tdf_pcdDomain;
  EXPECT_EQ(ll.Count(LL_WARNING, "The collision grid is damaged (invalid world size)"), 1);
  // The default size, not the 256 the grid had before it was damaged.
  EXPECT_EQ(cdRead.cd_pcgCollisionGrid->cgd_fGridWorldSize, 4096.0f);
  for (INDEX i = 0; i < cdRead.cd_chuHulls.Count(); i++) {
    CHull *phu = cdRead.cd_chuHulls[i];
    Box3f box;
    phu->GetAbsoluteBox(box);
    CDynamicContainer<CHull> chu;
    GetCollisionHullsNearBox(cdRead.cd_pcgCollisionGrid, nullptr, chu, box);
    EXPECT_TRUE(chu.Contains(phu));
    // The search does not tell on which level a hull was filed; this requires one above 0.
    EXPECT_GT(phu->hu_iSubLevel, 0);
  }
  CString strReason;
  EXPECT_TRUE(cdRead.cd_pcgCollisionGrid->IsConsistent(strReason)) << strReason.ConstData();
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}
