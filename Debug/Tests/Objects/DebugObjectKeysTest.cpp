// How the accessors find debug objects again by key, how removal and expiry
// take them away, entity-path crumbs, and the panel's wrapping and values.
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Checks how debug objects are made, found again, updated, expired and removed by owner, category
// and name, and how some kinds build their text and draw. The fixture starts the debug
// configuration only if none is running and empties the shared object list after each test,
// because the tests compare exact counts and list positions. Drawing tests swap the global
// graphics device for a local recording one and put the old one back before they end. Times are
// built by hand, so expiry and path crumbs don't depend on the clock.
class DebugObjectKeys : public testing::Test {
protected:
  // TRUE only when this fixture started the configuration, so that TearDown leaves one started
  // elsewhere running.
  BOOL dok_bStarted = FALSE;
  const IDENT dok_idCategory = IDENT("Debug object keys test");
  const IDENT dok_idOther = IDENT("Debug object keys other");
  const CMetaHandle dok_mhNone;
  void SetUp() override {
    dok_bStarted = dbgGetDebugConfig() == nullptr;
    if (dok_bStarted) svcStartDebugConfig();
  }
  void TearDown() override {
    // The list outlives a single test, and counts such as the 2 expected after the frame loop hold
    // only if the next test finds it empty.
    dbgRemoveAllDebugObjects();
    if (dok_bStarted) svcStopDebugConfig();
  }
  // Time counts in units of 1/4294967296 s, so 0.5 s becomes 2147483648 units; the cast cuts what
  // is left below one unit.
  static Time Seconds(double d) { return Time{(SQUAD)(d * 4294967296.0)}; }
};

// The last pass has iFrame 99, so the float ends as 99 and the bool as 99 & 1, which is TRUE. 200
// calls leave two objects, because the kind takes part in the accessors' search.
TEST_F(DebugObjectKeys, AFloatAndABoolOfOneKeyAreTwoObjectsFrameAfterFrame) {
  for (INDEX iFrame = 0; iFrame < 100; iFrame++) {
    dbgGetDebugFloat(dok_mhNone, dok_idCategory, "Speed", (FLOAT)iFrame);
    dbgGetDebugBool(dok_mhNone, dok_idCategory, "Speed", iFrame & 1);
  }
  ASSERT_EQ(dbgGetDebugObjectCount(), 2);
  EXPECT_EQ(static_cast<CDebugFloat *>(dbgGetDebugObject(0))->df_fValue, 99.0f);
  EXPECT_TRUE(static_cast<CDebugBool *>(dbgGetDebugObject(1))->db_bValue);
  // The search without a kind finds the first of them.
  EXPECT_EQ(dbgFindDebugObject(dok_mhNone, dok_idCategory, "SPEED"), dbgGetDebugObject(0));
}

TEST_F(DebugObjectKeys, CaseIsIgnoredAndANotUniqueObjectIsNeverFoundAgain) {
  CDebugFloat *pdf = dbgGetDebugFloat(dok_mhNone, dok_idCategory, "Heat", 1.0f);
  EXPECT_EQ(dbgGetDebugFloat(dok_mhNone, dok_idCategory, "hEAT", 2.0f), pdf);
  EXPECT_EQ(pdf->df_fValue, 2.0f);
  // From here the object stays in the list but the accessor passes it over, so the next call for
  // "Heat" makes a second object and the first keeps its 2.
  pdf->SetFlags(DOF_NOT_UNIQUE);
  CDebugFloat *pdfSecond = dbgGetDebugFloat(dok_mhNone, dok_idCategory, "Heat", 3.0f);
  EXPECT_NE(pdfSecond, pdf);
  EXPECT_EQ(pdf->df_fValue, 2.0f);
  EXPECT_EQ(dbgFindDebugObject(dok_mhNone, dok_idCategory, "Heat"), pdfSecond);
  // An object of a sub-object is not found either.
  pdfSecond->do_iSubObject = 0;
  EXPECT_EQ(dbgFindDebugObject(dok_mhNone, dok_idCategory, "Heat"), nullptr);
  dbgGetDebugFloat(dok_mhNone, dok_idOther, "Heat", 0.0f);
  // Removal is wider than the search: it takes both "Heat" objects of the category, the not unique
  // one and the one with a sub-object, though the search finds neither.
  dbgRemoveDebugObjects(dok_mhNone, IDENT(), dok_idCategory, "heat");
  ASSERT_EQ(dbgGetDebugObjectCount(), 1);
  EXPECT_EQ(dbgGetDebugObject(0)->do_idCategory, dok_idOther);
}

TEST_F(DebugObjectKeys, RemovalTakesTheOwnersObjectsOfACategoryOrAll) {
  const CMetaHandle mhA = CMetaHandle::FromValue(3, nullptr), mhB = CMetaHandle::FromValue(4, nullptr);
  dbgGetDebugFloat(mhA, dok_idCategory, "x", 0.0f);
  dbgGetDebugFloat(mhA, dok_idOther, "y", 0.0f);
  dbgGetDebugFloat(mhB, dok_idCategory, "x", 0.0f);
  dbgGetDebugIndex(mhA, dok_idCategory, "z", 1);
  // An empty name matches every name: x and z of A go, while A's y in the other category and B's x
  // stay.
  dbgRemoveDebugObjects(mhA, IDENT(), dok_idCategory, "");
  ASSERT_EQ(dbgGetDebugObjectCount(), 2);
  EXPECT_NE(dbgFindDebugObject(mhA, dok_idOther, "y"), nullptr);
  EXPECT_NE(dbgFindDebugObject(mhB, dok_idCategory, "x"), nullptr);
  dbgGetDebugFloat(mhA, dok_idCategory, "x", 0.0f);
  // With category and name both empty only the owner counts, so the x just made again and y go
  // together.
  dbgRemoveDebugObjects(mhA, IDENT(), IDENT(), "");
  ASSERT_EQ(dbgGetDebugObjectCount(), 1);
  EXPECT_EQ(dbgGetDebugObject(0)->do_mhOwner, mhB);
  // A category goes whatever its owner.
  dbgGetDebugFloat(mhA, dok_idOther, "y", 0.0f);
  dbgRemoveCategoryDebugObjects(dok_idCategory);
  ASSERT_EQ(dbgGetDebugObjectCount(), 1);
  EXPECT_EQ(dbgGetDebugObject(0)->do_idCategory, dok_idOther);
}

TEST_F(DebugObjectKeys, ATimedObjectGoesAtTheFirstTickPastItsLifeTheOthersStay) {
  // A live owner: a block of the memory manager with a type word.
  void *pvOwner = memAllocate(16, nullptr);
  static ULONG ulTypeWord = 0;
  const CMetaHandle mhOwner(pvOwner, reinterpret_cast<CDataType *>(&ulTypeWord));
  CDebugViewPoint *pdvp = dbgGetDebugViewPoint(dok_mhNone, dok_idCategory, "Timed", Vector3f(), 0xFFFF0000UL);
  // A start at 10 s and a life of 2 s put the end at 12 s. The loop's ticks go no further than 12
  // s and keep the object; the tick at 12.1 s takes it.
  pdvp->SetSource(Seconds(10.0), 2.0f);
  dbgGetDebugFloat(mhOwner, dok_idCategory, "Owned", 0.0f);
  dbgGetDebugFloat(dok_mhNone, dok_idCategory, "Ownerless", 0.0f);
  for (double dTick = 10.0; dTick <= 12.0; dTick += 0.1) {
    dbgExpireDebugObjects(Seconds(dTick));
    ASSERT_EQ(dbgGetDebugObjectCount(), 3) << dTick;
  }
  dbgExpireDebugObjects(Seconds(12.1));
  ASSERT_EQ(dbgGetDebugObjectCount(), 2);
  // The others keep their order, and stay however late it is.
  EXPECT_STREQ(dbgGetDebugObject(0)->do_strName.ConstData(), "Owned");
  EXPECT_STREQ(dbgGetDebugObject(1)->do_strName.ConstData(), "Ownerless");
  dbgExpireDebugObjects(Seconds(1.0e6));
  EXPECT_EQ(dbgGetDebugObjectCount(), 2);
  // Freeing the block makes the owner's handle stale, and that alone removes "Owned" at the next
  // expiry: the same time had kept it just before. "Ownerless" never had an owner to lose.
  memFree(pvOwner);
  dbgExpireDebugObjects(Seconds(1.0e6));
  ASSERT_EQ(dbgGetDebugObjectCount(), 1);
  EXPECT_STREQ(dbgGetDebugObject(0)->do_strName.ConstData(), "Ownerless");
}

TEST_F(DebugObjectKeys, PathCrumbsComeAfterThePeriodAndTheOldestGoesPastTheMost) {
  CDebugViewEntityPath dvep;
  // The start value lies far enough before time 0 that a first crumb at 0 s is already past the
  // period.
  EXPECT_EQ(dvep.dvep_tmLastCrumb, Seconds(-100.0));
  // Closer than the period of 0.1 s: skipped.
  dvep.AddCrumb(Vector3f(0, 0, 0), Seconds(0.0));
  dvep.AddCrumb(Vector3f(9, 9, 9), Seconds(0.05));
  ASSERT_EQ(dvep.dvep_avCrumbs.size(), 1u);
  // These crumbs are 0.2 s apart, so each one passes the period. With the crumb at 0 s that makes
  // 151, one more than the path keeps, and the front moves on to (1, 0, 0).
  for (INDEX i = 1; i <= 150; i++) dvep.AddCrumb(Vector3f((FLOAT)i, 0, 0), Seconds(0.2 * i));
  // The 151st crumb dropped the first.
  ASSERT_EQ(dvep.dvep_avCrumbs.size(), 150u);
  EXPECT_EQ(dvep.dvep_avCrumbs.front(), Vector3f(1, 0, 0));
  EXPECT_EQ(dvep.dvep_avCrumbs.back(), Vector3f(150, 0, 0));
}

TEST_F(DebugObjectKeys, PanelLinesAreWrappedByTheLayoutFlags) {
  const CString strSep = "------------------------------";
  // A separator already brings its own line breaks, so adding the empty-line flag on the same side
  // changes nothing: the rows with both flags expect the same text as those with the separator
  // alone.
  const struct { ULONG ulFlags; CString strExpected; } atc[] = {
    {0, "v: 1\n"},
    {DOF_SEPARATOR_BEFORE, "\n" + strSep + "\nv: 1\n"},
    {DOF_EMPTY_LINE_BEFORE, "\nv: 1\n"},
    {DOF_EMPTY_LINE_BEFORE | DOF_SEPARATOR_BEFORE, "\n" + strSep + "\nv: 1\n"},
    {DOF_SEPARATOR_AFTER, "v: 1\n" + strSep + "\n"},
    {DOF_EMPTY_LINE_AFTER, "v: 1\n\n"},
    {DOF_SEPARATOR_AFTER | DOF_EMPTY_LINE_AFTER, "v: 1\n" + strSep + "\n"},
  };
  CDebugIndex *pdi = dbgGetDebugIndex(dok_mhNone, dok_idCategory, "v", 1);
  for (const auto &tc : atc) {
    // SetFlags replaces the layout flags of the row before. If they added up, the third row would
    // still show the separator of the second.
    pdi->SetFlags(tc.ulFlags);
    EXPECT_STREQ(pdi->GetPanelLine().ConstData(), tc.strExpected.ConstData()) << tc.ulFlags;
  }
}

TEST_F(DebugObjectKeys, DumpedNamesPutTheLiveOwnersDescriptionFirst) {
  // The core types must be declared before the lookup by name below can find the owner's type.
  rttDeclareCore("Engine");
  CDataType *pdtOwner = mdFindDataTypeByName("CDebugConfig");
  ASSERT_NE(pdtOwner, nullptr);
  CDebugConfig *pdcOwner = memNewTypedObject<CDebugConfig>(pdtOwner);
  CDebugBool *pdb = dbgGetDebugBool(CMetaHandle(pdcOwner, pdtOwner), dok_idCategory, "b", FALSE);
  CString strLine;
  pdb->GetInfoLine(strLine);
  EXPECT_STREQ(strLine.ConstData(), "b: False\n");
  dbgGetDebugConfig()->dc_bDumpObjectNames = TRUE;
  pdb->GetInfoLine(strLine);
  const std::string str = strLine.ConstData();
  EXPECT_EQ(str.front(), '(');
  // The description in brackets depends on the owner, so only its opening bracket and the last 11
  // characters, from the closing bracket to the line break, are compared.
  EXPECT_EQ(str.substr(str.size() - 11), ") b: False\n") << str;
  memDeleteObject(pdcOwner);
  // The owner is gone but dumping is still on: the line falls back to the bare name. It also
  // replaces what strLine held instead of adding to it.
  pdb->GetInfoLine(strLine);
  EXPECT_STREQ(strLine.ConstData(), "b: False\n");
  // Set back by hand, because a configuration that this fixture did not start lives on after the
  // test.
  dbgGetDebugConfig()->dc_bDumpObjectNames = FALSE;
}

TEST_F(DebugObjectKeys, ALineBelowHalfOpacityIsNeverDrawn) {
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  CRecordingDevice rd;
  gfx_pGfxDevice = &rd;
  for (COLOR col : {0xFF00FF00UL, 0x80FFFFFFUL, 0x7FFFFFFFUL, 0x00FFFFFFUL}) {
    CDebugViewLine dvl;
    dvl.dvl_v1 = Vector3f(1, 0, 0);
    dvl.dvl_col = col;
    rd.rd_ardDraws.clear();
    dvl.DrawOpaque();
    dvl.DrawTranslucent();
    // Both passes are recorded together, so an empty record means that neither drew the line.
    // Alpha 0x80 is 128 and draws; 0x7F is 127 and does not.
    EXPECT_EQ(rd.rd_ardDraws.empty(), (col >> 24) < 128) << std::hex << col;
  }
  gfx_pGfxDevice = pgdPrevious;
}

// Circles and matrices have no accessor: they are made by class name, and
// every kind is charged to its own data type.
TEST_F(DebugObjectKeys, KindsAreMadeByClassNameAndChargedToTheirType) {
  rttDeclareCore("Engine");
  for (const char *strClass : {"CDebugViewCircle", "CDebugViewMatrix", "CDebugFloat"}) {
    CDataType *pdt = mdFindDataTypeByName(strClass);
    ASSERT_NE(pdt, nullptr) << strClass;
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr) << strClass;
    CDebugObject *pdo = static_cast<CDebugObject *>(mp.mp_pvObject);
    EXPECT_EQ(pdo->mdGetDataType(), pdt);
    EXPECT_EQ(pdo->do_fLifeTime, DBG_LIFE_FOREVER);
    // The list owns it from now on and deletes it with its type.
    dbgAddDebugObject(pdo);
  }
  // Objects are appended, so the circle, made first, sits at index 0.
  EXPECT_NE(dynamic_cast<CDebugViewCircle *>(dbgGetDebugObject(0)), nullptr);
  CDebugViewLine *pdvl = dbgNewDebugObject<CDebugViewLine>();
  EXPECT_EQ(pdvl->mdGetDataType(), mdTypeOf<CDebugViewLine>());
  dbgAddDebugObject(pdvl);
}

// Keeps the end points of every line drawn.
class CDokLineDevice : public CRecordingDevice {
public:
  // End points of the latest upload, held until a draw call takes them.
  Vector3f ld_av[2];
  std::vector<Vector3f> ld_avEnds;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    // Only an upload to stream 0 of exactly two vectors counts as a line's end points; other
    // streams and sizes leave the held pair alone.
    if (iStream == 0 && slSize == (SLONG)sizeof(ld_av)) std::memcpy(ld_av, pv, sizeof(ld_av));
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    // Takes the held pair whatever the primitive and count are, so it relies on each line
    // uploading its two points before its own draw call.
    ld_avEnds.insert(ld_avEnds.end(), {ld_av[0], ld_av[1]});
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
};

TEST_F(DebugObjectKeys, ACircleFacesTheViewer) {
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  CDokLineDevice ld;
  gfx_pGfxDevice = &ld;
  // A viewer looking along +x: the circle stands in the y-z plane.
  ld.SetViewPlacement(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 3.14159265f / 2.0f), Vector3f(0, 0, 0)).ToMatrix());
  CDebugViewCircle dvc;
  // The centre lies off the view axis, so a circle turned towards the direction from viewer to
  // centre would fail; the plane has to be square to the view direction.
  dvc.dvc_vCenter = Vector3f(7, 1, 2);
  dvc.dvc_fRadius = 2.0f;
  dvc.DrawTranslucent();
  // Put back before the ASSERT below, which leaves the test on failure and would otherwise keep
  // the global pointer on a destroyed local device.
  gfx_pGfxDevice = pgdPrevious;
  ASSERT_FALSE(ld.ld_avEnds.empty());
  const Matrix34f &m = ld.gd_mView;
  const Vector3f vForward(m.m20, m.m21, m.m22);
  for (const Vector3f &v : ld.ld_avEnds) {
    const Vector3f d = v - dvc.dvc_vCenter;
    // A zero dot product with the view axis puts the point in the plane through the centre; the
    // next check puts it at the radius of 2 from it.
    EXPECT_NEAR(d.x * vForward.x + d.y * vForward.y + d.z * vForward.z, 0.0f, 1e-4f);
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 2.0f, 1e-4f);
  }
  // Confirms that the view really looks along x. The sign is dropped because either direction
  // gives the same plane.
  EXPECT_NEAR(std::fabs(vForward.x), 1.0f, 1e-4f);
}

}  // namespace
