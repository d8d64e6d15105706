// Model addons: display names, placement on a stretched renderable, the
// editor pick test, making the addon data of a renderable in host, set and
// addon order, removing it, and hosts with their sets read back from files.
#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Model/Addons/DecalModelAddon.h"
#include "Engine/Model/Addons/FastLightAddon.h"
#include "Engine/Model/Addons/FlareAddon.h"
#include "Engine/Model/Addons/HidingSpotModelAddon.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the test kinds did, in order.
std::vector<std::string> _astrMatLog;

// Data object made by CMatAddon::CreateData. Remove writes to the shared log and deletes nothing,
// so the log shows the order in which mdlDestroyModelAddonData reaches the entries.
class CMatAddonData : public CBaseModelAddonData {
public:
  CString mad_strName;
  // Holds the absolute placement at the moment of creation. It does not follow the renderable
  // afterwards.
  QuatVect mad_qvPlaced = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  void Remove(void) override { _astrMatLog.push_back(std::string("remove ") + mad_strName.ConstData()); }
};

// A kind with a 1-unit box marker whose data remembers where it was placed;
// an addon with bma_vStretch.x of 0 makes no data.
class CMatAddon : public CBaseModelAddon {
public:
  CDataType *mdGetDataType(void) const override;
  const char *GetKindName(void) const override { return "Test kind"; }
  // Draws the same unit box that HitTest tests, so what is picked agrees with what is seen. The
  // two shape tables have to be changed together.
  void RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) override {
    const SAddonMarkerShape ams{CPrimitiveDesc(PRT_BOX, 1, 1, 1), 0xFF00FF00};
    RenderMarkerShapes(mModel, vModelStretch, 500, &ams, 1);
  }
  BOOL HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) override {
    const SAddonMarkerShape ams{CPrimitiveDesc(PRT_BOX, 1, 1, 1), 0xFF00FF00};
    return HitTestMarkerShapes(vOrigin, vDirection, vModelStretch, &ams, 1);
  }
  // The log line comes before the stretch check, so an addon that makes no data still shows up as
  // asked. With A2 made by NewAddon("A2", FALSE) the log has "create A2" while the data list has
  // no A2.
  CBaseModelAddonData *CreateData(CModelRenderable *pmr) override {
    _astrMatLog.push_back(std::string("create ") + GetName().ConstData());
    if (bma_vStretch.x == 0.0f) return nullptr;
    CMatAddonData *pmad = new (mdTypeOf<CMatAddonData>()) CMatAddonData;
    pmad->mad_strName = GetName();
    pmad->mad_qvPlaced = GetAbsolutePlacement(pmr);
    return pmad;
  }
};

CDataType *CMatAddonData::mdGetDataType(void) const { return mdTypeOf<CMatAddonData>(); }
CDataType *CMatAddon::mdGetDataType(void) const { return mdTypeOf<CMatAddon>(); }

// Names each test kind and its base for the reflection. The file round trip below relies on it to
// make a CMatAddon again from what was written.
constexpr SDeclRecord _adrMatKinds[] = {
  mdStruct<CMatAddon>("CMatAddon").Base("CBaseModelAddon"),
  mdStruct<CMatAddonData>("CMatAddonData").Base("CBaseModelAddonData"),
};

}  // namespace
// The module name here has to match the one SetUp looks up and declares.
MD_DECLARE_BLOCK("ModelAddonTest", "Kinds", _adrMatKinds);
namespace {

// Gives each test a renderable with an empty model configuration and an empty data list. Tests add
// a host through SetHost, then fill ma_cbmad with mdlCreateModelAddonData and read the results
// from the list and from _astrMatLog.
class ModelAddon : public CAnimTestFixture {
protected:
  CModelRenderable *ma_pmr = nullptr;
  // Whatever a test leaves in here is removed by TearDown.
  CModelAddonDataList ma_cbmad;
  // The pick window is global state that the pick test overwrites, so SetUp saves both ends and
  // TearDown puts them back for the tests that follow.
  FLOAT ma_fSavedMin = 0.0f;
  FLOAT ma_fSavedBest = 0.0f;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    // SetUp runs once per test in the same process, so the module is declared just the first time.
    if (modFindModule("ModelAddonTest") == nullptr) mdDeclareModule("ModelAddonTest");
    // The log is a global that outlives the fixture. Without this, lines from an earlier test,
    // including those its TearDown caused, would show up in this one.
    _astrMatLog.clear();
    ma_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    ma_pmr->as_ulFlags |= ASF_OWNERLESS;
    ma_pmr->SetModelConfiguration(CModelConfiguration::CreateObject());
    ma_fSavedMin = ren_fPickMinDistance;
    ma_fSavedBest = ren_fPickBestDistance;
  }
  void TearDown() override {
    // The data goes before the renderable because its entries hold handles to that renderable.
    mdlDestroyModelAddonData(ma_cbmad);
    if (ma_pmr != nullptr) ma_pmr->DeleteSubtree();
    ren_fPickMinDistance = ma_fSavedMin;
    ren_fPickBestDistance = ma_fSavedBest;
    CAnimTestFixture::TearDown();
  }

  // Makes an addon that belongs to nobody yet. A test either puts it in a set or deletes it with
  // obDeleteObject. Passing FALSE for bMakesData zeroes the stretch's x, which CreateData takes as
  // the sign to return null.
  static CMatAddon *NewAddon(const char *strName, BOOL bMakesData = TRUE) {
    CMatAddon *pma = new (mdTypeOf<CMatAddon>()) CMatAddon;
    pma->bma_idName = IDENT(strName);
    if (!bMakesData) pma->bma_vStretch.x = 0.0f;
    return pma;
  }
  // Adds the pointers as given, nulls included, so a test can build a set with a gap in it.
  static Ptr<CModelAddonSet> NewSet(std::initializer_list<CBaseModelAddon *> apbma) {
    Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
    for (CBaseModelAddon *pbma : apbma) pmas->mas_cbmaAddons.Add(pbma);
    return pmas;
  }
  // A host of the sets (null sets included) on the renderable's model.
  CModelAddonHost *SetHost(std::initializer_list<Ptr<CModelAddonSet>> apmas) {
    // The local Ptr ends with this call, so the raw pointer handed back relies on the
    // configuration holding on to the host.
    Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
    for (const Ptr<CModelAddonSet> &pmas : apmas) pmah->mah_apmasAddonSets.Push() = pmas;
    // Writes through the renderable's configuration, so a test that sets the configuration to null
    // has to call SetHost first.
    ma_pmr->GetModelConfiguration()->mc_pmaoshAddOns = pmah;
    return pmah;
  }
  // Reads the names through a cast to CMatAddonData, so it suits lists filled from CMatAddon alone
  // and without null entries.
  std::vector<std::string> DataNames(void) const {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < ma_cbmad.Count(); i++) {
      astr.push_back(static_cast<CMatAddonData *>(ma_cbmad[i])->mad_strName.ConstData());
    }
    return astr;
  }
};

// An object made through its type's operations, with the declared defaults.
template<class T> T *NewByType(void) {
  // Goes through mdCreateObjectOfType, the path by which a type makes an object without the C++
  // class being named, and so shows the defaults such an object starts with. The caller owns the
  // result.
  CMetaPointer mp;
  mdCreateObjectOfType(mp, mdTypeOf<T>());
  return static_cast<T *>(mp.mp_pvObject);
}

// Compares by component with a small tolerance, because placements pass through quaternion
// rotations that round.
void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f);
}

}  // namespace

TEST_F(ModelAddon, AnAddonWithoutANameShowsItsKind) {
  // The name is replaced on the same addon later, so GetName has to look at bma_idName on each
  // call and not keep its first answer.
  CMatAddon *pma = NewAddon("");
  EXPECT_STREQ(pma->GetName().ConstData(), "Test kind");
  pma->bma_idName = IDENT("Lamp glow");
  EXPECT_STREQ(pma->GetName().ConstData(), "Lamp glow");
  // CMatAddon does not override GetLocalBox, so this is the base class's answer: one unit wide,
  // centred on the addon's origin.
  EXPECT_EQ(pma->GetLocalBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  obDeleteObject(pma);
  // The kinds as files make them.
  const std::pair<CDataType *, const char *> aKinds[] = {
    {mdTypeOf<CFlareAddon>(), "Flare"},
    {mdTypeOf<CFastLightAddon>(), "Fast light"},
    {mdTypeOf<CDecalModelAddon>(), "Decal"},
    {mdTypeOf<CHidingSpotModelAddon>(), "Hiding spot"},
  };
  // The loop checks the engine's own kinds for the same rule: the kind name while the ident is
  // unset, the ident once it is set.
  for (const auto &kind : aKinds) {
    CMetaPointer mp;
    mdCreateObjectOfType(mp, kind.first);
    ASSERT_NE(mp.mp_pvObject, nullptr) << kind.second;
    CBaseModelAddon *pbma = static_cast<CBaseModelAddon *>(mp.mp_pvObject);
    EXPECT_STREQ(pbma->GetName().ConstData(), kind.second);
    pbma->bma_idName = IDENT("Named");
    EXPECT_STREQ(pbma->GetName().ConstData(), "Named");
    obDeleteObject(pbma);
  }
}

// The order of steps matters: the addon's offset is scaled by the renderable's stretch first, then
// turned by its rotation, then moved by its position.
TEST_F(ModelAddon, OnAStretchedRenderableTheAddonsPositionIsScaledInTheModelsRotation) {
  const Quaternion qModel = mthAxisAngleToQuaternion(0, 0, 1, 1.5707963f);  // y turns to -x
  ma_pmr->SetAbsolutePlacement(QuatVect(qModel, Vector3f(10, 20, 30)));
  ma_pmr->SetStretch(Vector3f(2, 2, 2));
  CMatAddon *pma = NewAddon("Top");
  pma->bma_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  pma->bma_vStretch = Vector3f(5, 5, 5);  // the addon's own stretch plays no part
  SetHost({NewSet({pma})});
  mdlCreateModelAddonData(ma_pmr, ma_cbmad);
  ASSERT_EQ(ma_cbmad.Count(), 1);
  const QuatVect &qv = static_cast<CMatAddonData *>(ma_cbmad[0])->mad_qvPlaced;
  // The offset (0, 1, 0) stretched by 2 is (0, 2, 0). A quarter turn about z makes it (-2, 0, 0),
  // and adding (10, 20, 30) gives (8, 20, 30).
  ExpectNear(qv.v, Vector3f(8, 20, 30));
  // Upright, the model puts the addon two units above its origin.
  ma_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 1, 1)));
  // Asks the addon directly, since the stored mad_qvPlaced still has the old placement. Without a
  // rotation (0, 2, 0) is simply added to (1, 1, 1).
  ExpectNear(pma->GetAbsolutePlacement(ma_pmr).v, Vector3f(1, 3, 1));
  // A stretch per axis scales each component; the rotation stays the addon's.
  pma->bma_qvPlacement = QuatVect(qModel, Vector3f(1, 2, 3));
  // Works out as (1 * 2, 2 * -1, 3 * 0.5) = (2, -2, 1.5). The negative stretch mirrors the
  // position and leaves the quaternion exactly as it was.
  const QuatVect qvPlaced = pma->GetPlacement(Vector3f(2, -1, 0.5f));
  ExpectNear(qvPlaced.v, Vector3f(2, -2, 1.5f));
  EXPECT_EQ(qvPlaced.q, qModel);
}

TEST_F(ModelAddon, TwoSetsGiveTheirDataInHostSetAndAddonOrderAndNullResultsLeaveNoEntry) {
  // Covers both ways an addon can leave no entry: A2 is asked and returns null, and the null
  // pointer after it cannot be asked at all.
  Ptr<CModelAddonSet> pmasFirst = NewSet({NewAddon("A1"), NewAddon("A2", FALSE), nullptr, NewAddon("A3")});
  Ptr<CModelAddonSet> pmasSecond = NewSet({NewAddon("B1", FALSE), NewAddon("B2")});
  // A null set between two real ones has to be passed over without ending the walk, or B1 and B2
  // would be missing from the log.
  SetHost({pmasFirst, nullptr, pmasSecond});
  mdlCreateModelAddonData(ma_pmr, ma_cbmad);
  EXPECT_EQ(_astrMatLog, (std::vector<std::string>{"create A1", "create A2", "create A3", "create B1", "create B2"}));
  EXPECT_EQ(DataNames(), (std::vector<std::string>{"A1", "A3", "B2"}));
  // CMatAddon::CreateData does not touch bmad_hmr, so it is mdlCreateModelAddonData that ties each
  // entry to its renderable.
  for (INDEX i = 0; i < ma_cbmad.Count(); i++) EXPECT_EQ(ma_cbmad[i]->bmad_hmr.Get(), ma_pmr);
  // The data appends to what the list holds.
  mdlCreateModelAddonData(ma_pmr, ma_cbmad);
  // The first call left three entries and the second adds three more. A caller that wants a fresh
  // list has to destroy the old data first.
  EXPECT_EQ(ma_cbmad.Count(), 6);

  _astrMatLog.clear();
  mdlDestroyModelAddonData(ma_cbmad);
  // Removal runs from the front of the list to the back, through both batches.
  EXPECT_EQ(_astrMatLog, (std::vector<std::string>{"remove A1", "remove A3", "remove B2", "remove A1", "remove A3",
                                                   "remove B2"}));
  EXPECT_EQ(ma_cbmad.Count(), 0);
  // The list gives back its array as well; a count of 0 alone would not show that.
  EXPECT_EQ(ma_cbmad.sa_pItems, nullptr);
}

TEST_F(ModelAddon, AMissingRenderableOrModelTripsTheCodeGuardOnceAndAModelWithoutHostMakesNothing) {
  // A guard site reports once and then stays quiet until rearmed. Rearming first keeps a site
  // tripped by an earlier test from hiding the report counted here.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  mdlCreateModelAddonData(nullptr, ma_cbmad);
  mdlCreateModelAddonData(nullptr, ma_cbmad);
  // Two calls with a null renderable reach the same site, so the count goes up by one.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // No host: nothing, and no report.
  mdlCreateModelAddonData(ma_pmr, ma_cbmad);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The host is set while the configuration is still there, then the configuration is taken away,
  // host included.
  SetHost({NewSet({NewAddon("A")})});
  ma_pmr->SetModelConfiguration(nullptr);
  mdlCreateModelAddonData(ma_pmr, ma_cbmad);
  mdlCreateModelAddonData(ma_pmr, ma_cbmad);
  // The missing model has a guard site of its own. It still reports although the null renderable's
  // site is already spent, and the second call adds nothing, which makes two in total.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_EQ(ma_cbmad.Count(), 0);
  EXPECT_TRUE(_astrMatLog.empty());
}

TEST_F(ModelAddon, DestroyingSkipsANullEntryOnceAndRemovesTheRest) {
  SetHost({NewSet({NewAddon("A"), NewAddon("B")})});
  mdlCreateModelAddonData(ma_pmr, ma_cbmad);
  // The list becomes A, null, B, null: one gap in the middle and one at the end.
  ma_cbmad.Insert(1, nullptr);
  ma_cbmad.Add(nullptr);
  _astrMatLog.clear();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  mdlDestroyModelAddonData(ma_cbmad);
  // Both nulls are met at the same guard site, so together they give one report.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // B stands after the first null, so its removal shows that the walk goes on past a gap.
  EXPECT_EQ(_astrMatLog, (std::vector<std::string>{"remove A", "remove B"}));
  EXPECT_EQ(ma_cbmad.Count(), 0);
}

// A hit counts when its distance lies above ren_fPickMinDistance and below ren_fPickBestDistance.
// It then becomes the new best, so calling HitTest on several addons in turn leaves the nearest
// one. The steps below build on the window the previous step left.
TEST_F(ModelAddon, ThePickTestCountsOnlyHitsInsideThePickWindowAndNarrowsIt) {
  CMatAddon *pma = NewAddon("Box");
  pma->bma_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  const Vector3f vDown(0, -1, 0);
  // Stretched (1, 2, 1) the box sits at y = 2: its top face 7.5 below y = 10.
  ren_fPickMinDistance = 0.0f;
  // Close to the largest FLOAT, so the first hit found is nearer than this.
  ren_fPickBestDistance = 3e38f;
  EXPECT_TRUE(pma->HitTest(Vector3f(0, 10, 0), vDown, Vector3f(1, 2, 1)));
  // The stretch moves the box but does not enlarge it: centre at 1 * 2 = 2, top at 2.5, and 10 -
  // 2.5 = 7.5.
  EXPECT_NEAR(ren_fPickBestDistance, 7.5f, 1e-5f);
  // Not nearer than the best so far: no hit, nothing changes.
  EXPECT_FALSE(pma->HitTest(Vector3f(0, 10.5f, 0), vDown, Vector3f(1, 2, 1)));
  // From y = 10.5 the top face is 8 away, beyond the best of 7.5.
  EXPECT_NEAR(ren_fPickBestDistance, 7.5f, 1e-5f);
  // Nearer, but not beyond the minimum (the far side, at 7.5, is not nearer
  // than the best).
  ren_fPickMinDistance = 7.0f;
  // From y = 9 the near face is at 6.5, inside the minimum of 7.
  EXPECT_FALSE(pma->HitTest(Vector3f(0, 9, 0), vDown, Vector3f(1, 2, 1)));
  // Past the minimum the far side counts.
  ren_fPickBestDistance = 3e38f;
  // The best distance is opened up again, so the far face at 9 - 1.5 = 7.5 now lies inside the
  // window.
  EXPECT_TRUE(pma->HitTest(Vector3f(0, 9, 0), vDown, Vector3f(1, 2, 1)));
  EXPECT_NEAR(ren_fPickBestDistance, 7.5f, 1e-5f);
  ren_fPickBestDistance = 7.5f;
  ren_fPickMinDistance = 0.0f;
  // With the minimum back at 0 the near face counts again: 6.5 is below the best of 7.5 and
  // replaces it.
  EXPECT_TRUE(pma->HitTest(Vector3f(0, 9, 0), vDown, Vector3f(1, 2, 1)));
  EXPECT_NEAR(ren_fPickBestDistance, 6.5f, 1e-5f);
  // A ray that passes beside the box.
  ren_fPickBestDistance = 3e38f;
  // The box reaches from -0.5 to 0.5 in x, so a ray at 0.6 misses. The best distance stays wide
  // open for the next check.
  EXPECT_FALSE(pma->HitTest(Vector3f(0.6f, 10, 0), vDown, Vector3f(1, 2, 1)));
  // The addon's rotation turns the ray into its space: a box tilted 45
  // degrees about z is hit where its corner points up.
  pma->bma_qvPlacement.q = mthAxisAngleToQuaternion(0, 0, 1, 0.78539816f);
  EXPECT_TRUE(pma->HitTest(Vector3f(0, 10, 0), vDown, Vector3f(1, 1, 1)));
  // The box's centre is at y = 1, 9 below the ray's start, and half the diagonal of a unit square
  // is 0.7071. The corner is therefore hit at about 8.2929.
  EXPECT_NEAR(ren_fPickBestDistance, 9.0f - 0.70710678f, 1e-4f);
  obDeleteObject(pma);
}

TEST_F(ModelAddon, HostsReadBackWithTheirSetsAndAddonsInOrder) {
  CMatAddon *pma = NewAddon("Glow");
  // A unit quaternion (0.36 + 0.64 = 1) with two unequal parts, so swapped or dropped components
  // would show after reading.
  pma->bma_qvPlacement = QuatVect(Quaternion(0, 0, 0.6f, 0.8f), Vector3f(1, 2, 3));
  pma->bma_vStretch = Vector3f(2, 3, 4);
  Ptr<CModelAddonHost> pmah = SetHost({NewSet({pma, NewAddon("")}), NewSet({NewAddon("Second")})});
  pmah->mah_idName = IDENT("Lamps");
  pmah->mah_apmasAddonSets[1]->mas_idName = IDENT("Spare");
  // Writes the host to a string in memory and reads a second, separate host from it; the original
  // stays to compare with.
  const std::string strFile = mftWrite(mdTypeOf<CModelAddonHost>(), pmah.Get());
  Ptr<CModelAddonHost> pmahRead = mftReadObject<CModelAddonHost>(strFile);
  ASSERT_NE(pmahRead.Get(), nullptr);
  EXPECT_EQ(pmahRead->mah_idName, IDENT("Lamps"));
  ASSERT_EQ(pmahRead->mah_apmasAddonSets.Count(), 2);
  CModelAddonSet *pmasFirst = pmahRead->mah_apmasAddonSets[0].Get();
  ASSERT_NE(pmasFirst, nullptr);
  ASSERT_EQ(pmasFirst->mas_cbmaAddons.Count(), 2);
  const CBaseModelAddon *pbma = pmasFirst->mas_cbmaAddons[0];
  // The set stores base class pointers, so this shows that the file keeps the real kind of each
  // addon.
  EXPECT_EQ(pbma->mdGetDataType(), mdTypeOf<CMatAddon>());
  EXPECT_EQ(pbma->bma_idName, IDENT("Glow"));
  // Compared exactly: the values have to come back unchanged, not just close.
  EXPECT_EQ(pbma->bma_qvPlacement.q, pma->bma_qvPlacement.q);
  EXPECT_EQ(pbma->bma_qvPlacement.v, Vector3f(1, 2, 3));
  EXPECT_EQ(pbma->bma_vStretch, Vector3f(2, 3, 4));
  // The addon without a name is still without one after reading, so GetName falls back to the
  // kind.
  EXPECT_STREQ(pmasFirst->mas_cbmaAddons[1]->GetName().ConstData(), "Test kind");
  EXPECT_EQ(pmahRead->mah_apmasAddonSets[1]->mas_idName, IDENT("Spare"));
  EXPECT_EQ(pmahRead->mah_apmasAddonSets[1]->mas_cbmaAddons[0]->bma_idName, IDENT("Second"));
  // New hosts, sets and addons of the reflection have the defaults.
  Ptr<CModelAddonSet> pmasNew = NewByType<CModelAddonSet>();
  EXPECT_TRUE(pmasNew->mas_idName.IsEmpty());
  EXPECT_EQ(pmasNew->mas_cbmaAddons.Count(), 0);
  CMatAddon *pmaNew = NewByType<CMatAddon>();
  EXPECT_EQ(pmaNew->bma_qvPlacement, QuatVect::Identity());
  EXPECT_EQ(pmaNew->bma_vStretch, Vector3f(1, 1, 1));
  // This addon is in no set, so the test deletes it; pmasNew is held by its Ptr.
  obDeleteObject(pmaNew);
}

TEST_F(ModelAddon, TheMarkerDrawsWithDepthAndWithoutAlphaTestAtTheAddonsPlaceOnTheModel) {
  // The recording device is a local, so the global pointer has to be put back before the test
  // returns.
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  GfxTestForgetTables();
  CRecordingDevice rd;
  CExceptionContext ec;
  PIX w = 0, h = 0;
  rd.Initialize(ec, w, h, 0);
  gfx_pGfxDevice = &rd;
  // Depth test, depth write and blending start out opposite to what is expected below, so those
  // checks pass only if RenderInEditor sets the states itself.
  rd.EnableAlphaTest(FALSE);
  rd.DisableDepthTest();
  rd.DisableDepthWrite();
  rd.EnableAlphaBlend();
  CMatAddon *pma = NewAddon("Box");
  pma->bma_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  pma->RenderInEditor(Matrix34f(Matrix33f::Identity(), Vector3f(1, 0, 0)), Vector3f(1, 2, 1));
  EXPECT_TRUE(rd.gd_bDepthTest);
  EXPECT_TRUE(rd.gd_bDepthWrite);
  EXPECT_FALSE(rd.gd_bAlphaTest);
  EXPECT_FALSE(rd.gd_bAlphaBlend);  // blending type 500: opaque
  // The addon's offset (0, 1, 0) times the stretch (1, 2, 1) is (0, 2, 0), and the model's own
  // translation (1, 0, 0) is added to it.
  ExpectNear(rd.gd_mObject.Translation(), Vector3f(1, 2, 0));
  EXPECT_FALSE(rd.rd_ardDraws.empty());
  obDeleteObject(pma);
  // The checks above are EXPECTs, which do not leave the function on failure, so this restore is
  // reached even when one of them fails.
  gfx_pGfxDevice = pgdPrevious;
  GfxTestForgetTables();
}
