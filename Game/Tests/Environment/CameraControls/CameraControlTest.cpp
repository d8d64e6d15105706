// Camera controls and the camera database: the default curves, lookups by
// name in holder order, a reloaded control, no database, and controls read
// back from storage with curves their reader would not take.

#include "Game/Tests/Environment/CameraControls/CameraDatabaseScope.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// The tests build camera controls in memory, put them into a database and find them again by name
// through pupFindCameraControl. Curve and limit repairs are tested by sending a control through
// ReadBack, which writes it to a memory stream and reads it again, so that the repairs made on
// reading run. The database in use and the record of repair reports are shared by the whole
// program, so tests that change the database put the earlier one back and the fixture clears the
// reports around each test. The class below stands for a control that was reloaded: its Resolve
// leads to the successor.
class CReplacedControl : public CCameraControl {
public:
  Ptr<CResource> rc_presSuccessor;
  CSmartObject *Resolve(void) override { return rc_presSuccessor.Get(); }
};

class CameraControls : public GameTypesFixture {
protected:
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // The reports outlive a single test, so they are dropped both before and after; otherwise one
    // test's repairs could affect what a later one sees.
    gmForgetValueRepairReports();
  }
  void TearDown(void) override { gmForgetValueRepairReports(); }
};

// The control written as a metadata file and read back; null when it
// does not come back as a control.
Ptr<CCameraControl> ReadBack(CCameraControl *pcc) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CCameraControl>(), pcc);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException()) return Ptr<CCameraControl>();
  // Writing leaves the stream position behind the data, so it has to go back to 0 or the read
  // would start at the end.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The type is compared before the cast because the object comes back as a plain pointer with its
  // type beside it; static_cast checks nothing by itself.
  if (ec.HasException() || mp.mp_pdtDataType != mdTypeOf<CCameraControl>()) return Ptr<CCameraControl>();
  return Ptr<CCameraControl>(static_cast<CCameraControl *>(mp.mp_pvObject));
}

}  // namespace

TEST_F(CameraControls, ANewControlSitsNineBehindAndThreeAboveALevelView) {
  Ptr<CCameraControl> pcc(new (mdTypeOf<CCameraControl>()) CCameraControl);
  const struct {
    FLOAT fPitch, fBehind, fAbove;
  } acase[] = {{0, 9, 3}, {15, 7.2f, 2.75f}, {30, 3.6f, 2.5f}, {45, 0.45f, 2.25f}, {90, 0, 1.5f}, {-90, 9, 1.5f}};
  // The behind distance is the curve value times the stretch of 9: at pitch 15 it is 0.8 * 9 =
  // 7.2, at 45 it is 0.05 * 9 = 0.45. The above distance falls evenly from 3 at level to 1.5 at
  // 90, so 30 gives 3 - 1.5 * 30 / 90 = 2.5.
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fPitch);
    EXPECT_NEAR(pcc->GetBehindDistance(c.fPitch), c.fBehind, 1e-5f);
    EXPECT_NEAR(pcc->GetAboveDistance(c.fPitch), c.fAbove, 1e-5f);
  }
  EXPECT_EQ(pcc->cc_fMinPitch, -90.0f);
  EXPECT_EQ(pcc->cc_fMaxPitch, 90.0f);
  EXPECT_EQ(pcc->cc_pgrBehindDistanceOverPitch->gr_fStretchY, 9.0f);
  EXPECT_EQ(pcc->mdGetName(), CString(""));
  pcc->cc_idName = IDENT("Chase");
  EXPECT_EQ(pcc->mdGetName(), CString("Chase"));
}

TEST_F(CameraControls, ALookupGivesTheFirstOfANameAndSkipsEmptyHolders) {
  CCameraDatabaseScope cds;
  // This holder has no control and takes index 0, so the three added below land at 1, 2 and 3; a
  // lookup has to step over it without following its null pointer.
  cds.cds_pcdb->cd_cchCameraHolders.Add(new (mdTypeOf<CCameraHolder>()) CCameraHolder);
  CCameraControl *pccFirst = cds.Add("Chase");
  CCameraControl *pccSecond = cds.Add("Chase");
  CCameraControl *pccRide = cds.Add("Ride");
  EXPECT_EQ(pupFindCameraControl(IDENT("Chase")), pccFirst);
  EXPECT_NE(pccFirst, pccSecond);
  EXPECT_EQ(pupFindCameraControl(IDENT("Ride")), pccRide);
  EXPECT_EQ(pupFindCameraControl(IDENT("Nowhere")), nullptr);
  // The empty name finds only a control of the empty name.
  EXPECT_EQ(pupFindCameraControl(IDENT()), nullptr);
  // Holder 0 has an empty name as well, but no control, so the result must be the new control and
  // not null.
  CCameraControl *pccUnnamed = cds.Add("");
  EXPECT_EQ(pupFindCameraControl(IDENT()), pccUnnamed);
  EXPECT_EQ(cds.cds_pcdb->cd_cchCameraHolders[0]->mdGetName(), CString(""));
  EXPECT_EQ(cds.cds_pcdb->cd_cchCameraHolders[3]->mdGetName(), CString("Ride"));
}

TEST_F(CameraControls, ALookupFollowsAReloadedControlToItsSuccessor) {
  CCameraDatabaseScope cds;
  Ptr<CCameraControl> pccSuccessor(new (mdTypeOf<CCameraControl>()) CCameraControl);
  pccSuccessor->cc_idName = IDENT("Chase");
  // The object carries the data type of its base while its C++ class supplies the Resolve
  // override, so the database treats it as an ordinary control.
  CReplacedControl *prcOld = memNewTypedObject<CReplacedControl>(mdTypeOf<CCameraControl>());
  Ptr<CCameraControl> pccOld(prcOld);
  prcOld->cc_idName = IDENT("Chase");
  prcOld->rc_presSuccessor = pccSuccessor.Get();
  cds.cds_pcdb->AddControl(prcOld);
  // The flag is set only after the control is in its holder, so the holder starts with the old
  // control and the lookup has to make the change.
  prcOld->so_ulFlags |= SOF_REPLACED;
  EXPECT_EQ(pupFindCameraControl(IDENT("Chase")), pccSuccessor.Get());
  // The raw pointer is compared to show that the holder itself now points at the successor, not
  // just that the lookup returned it.
  EXPECT_EQ(cds.cds_pcdb->cd_cchCameraHolders[0]->ch_pccCameraControl.ptr_pso, pccSuccessor.Get());
  prcOld->so_ulFlags &= ~SOF_REPLACED;
}

TEST_F(CameraControls, WithoutADatabaseALookupReportsOnceAndFindsNothing) {
  // This reference keeps the database alive while none is set, so that it can be put back at the
  // end.
  Ptr<CCameraDatabase> pcdbBefore(envFindCameraDatabase());
  envSetCameraDatabase(nullptr);
  // A code guard site that has already reported stays quiet, so the sites are rearmed first; the
  // two lookups below must then add exactly one report between them.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  EXPECT_EQ(pupFindCameraControl(IDENT("Chase")), nullptr);
  EXPECT_EQ(pupFindCameraControl(IDENT()), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  envSetCameraDatabase(pcdbBefore.Get());
}

TEST_F(CameraControls, TheDatabaseLetsGoOfItsControlsWhenDeleted) {
  Ptr<CCameraControl> pcc(new (mdTypeOf<CCameraControl>()) CCameraControl);
  {
    Ptr<CCameraDatabase> pcdb(new (mdTypeOf<CCameraDatabase>()) CCameraDatabase);
    pcdb->AddControl(pcc.Get());
    pcdb->AddControl(pcc.Get());
    // One reference is held by pcc and one by each of the two holders, as adding the same control
    // twice makes two holders: 1 + 2 = 3. When the database goes, both holders release theirs and
    // 1 is left.
    EXPECT_EQ(pcc->so_ctReferences, 3);
  }
  EXPECT_EQ(pcc->so_ctReferences, 1);
}

TEST_F(CameraControls, ReadCurvesTheirReaderWouldRefuseTakeTheDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const struct {
    const char *strCase;
    // Lambdas without captures turn into plain function pointers, so the two special numbers are
    // passed in as arguments.
    void (*pfnBreak)(CLinearGraph *pgr, FLOAT fNaN, FLOAT fInf);
  } acase[] = {
    {"points out of order", [](CLinearGraph *pgr, FLOAT, FLOAT) { pgr->lg_acpControlPoints[0].cp_vPos.x = 50.0f; }},
    {"a point that is no number", [](CLinearGraph *pgr, FLOAT fN, FLOAT) { pgr->lg_acpControlPoints[1].cp_vPos.y = fN; }},
    {"a stretch of 0", [](CLinearGraph *pgr, FLOAT, FLOAT) { pgr->gr_fStretchX = 0.0f; }},
    {"an endless stretch", [](CLinearGraph *pgr, FLOAT, FLOAT fI) { pgr->gr_fStretchY = fI; }},
    {"no points", [](CLinearGraph *pgr, FLOAT, FLOAT) { pgr->lg_acpControlPoints.Clear(); }},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    gmForgetValueRepairReports();
    CCameraControl *pcc = new (mdTypeOf<CCameraControl>()) CCameraControl;
    Ptr<CCameraControl> pccWritten(pcc);
    pcc->cc_idName = IDENT("Broken");
    c.pfnBreak(pcc->cc_pgrBehindDistanceOverPitch, fNaN, fInf);
    c.pfnBreak(pcc->cc_pgrAboveDistanceOverPitch, fNaN, fInf);
    // Both limits are unusable too, so each case also checks that they return to -90 and 90
    // whatever is wrong with the curves.
    pcc->cc_fMinPitch = fNaN;
    pcc->cc_fMaxPitch = -fInf;
    Ptr<CCameraControl> pccRead = ReadBack(pcc);
    ASSERT_NE(pccRead.Get(), nullptr);
    EXPECT_EQ(pccRead->cc_idName, IDENT("Broken"));
    EXPECT_NEAR(pccRead->GetBehindDistance(30.0f), 3.6f, 1e-5f);
    EXPECT_NEAR(pccRead->GetAboveDistance(-90.0f), 1.5f, 1e-5f);
    EXPECT_EQ(pccRead->cc_fMinPitch, -90.0f);
    EXPECT_EQ(pccRead->cc_fMaxPitch, 90.0f);
  }
  // A missing curve takes its default too; usable ones come back as written.
  CCameraControl *pcc = new (mdTypeOf<CCameraControl>()) CCameraControl;
  Ptr<CCameraControl> pccWritten(pcc);
  grDeleteGraph(pcc->cc_pgrAboveDistanceOverPitch);
  // The graph has just been deleted, so the pointer must be cleared before the control is written
  // or destroyed, or both would reach freed memory.
  pcc->cc_pgrAboveDistanceOverPitch = nullptr;
  // With a stretch of 2 the level distance is 1 * 2 = 2 instead of the default 9, which shows that
  // a usable curve is not replaced along with the missing one.
  pcc->cc_pgrBehindDistanceOverPitch->gr_fStretchY = 2.0f;
  pcc->cc_fMinPitch = -10.0f;
  Ptr<CCameraControl> pccRead = ReadBack(pcc);
  ASSERT_NE(pccRead.Get(), nullptr);
  EXPECT_NEAR(pccRead->GetAboveDistance(0.0f), 3.0f, 1e-5f);
  EXPECT_NEAR(pccRead->GetBehindDistance(0.0f), 2.0f, 1e-5f);
  EXPECT_EQ(pccRead->cc_fMinPitch, -10.0f);
}
