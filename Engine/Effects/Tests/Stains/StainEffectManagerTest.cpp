// Stain decals of debris and characters: the spacing of rest and hit
// stains, the limit of hit stains per record, the stretch of fast hits
// along the surface, and the blood-and-gore terms of the model's decal
// scheme.

#include "Engine/Effects/Stains/StainEffectManager.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// What the decal collector was asked to project.
struct SStain {
  // A raw pointer, compared by identity with TermDecal. The decal stays alive through sd_apdc, and
  // TearDown empties _astStains before the fixture lets go of it.
  CDecalConfig *st_pdc;
  Matrix33f st_mRotation;
  FLOAT st_fAngle;
  Vector2f st_vSize;
};
std::vector<SStain> _astStains;
// Stands in for the real collector: it adds one entry per call and leaves the target list
// untouched, so the growth of _astStains is the number of decals asked for. Only the rotation of
// the placement is kept, so the tests can't check a stain's position here.
void SemCollector(INDEX, CDecalConfig *pdc, const Matrix34f &mPlacement, const Box2f &, FLOAT, FLOAT fRotation,
                  const Vector2f &vSize, CStaticStackArray<SDecalTarget> &) {
  _astStains.push_back({pdc, mPlacement.Rotation(), fRotation, vSize});
}

constexpr FLOAT SEM_DIVIDER = 2.0f;

CScriptInterface *SemCreateInterface(void) { return scrCreateInterface(); }

// Runs the stain code against a real world, model and decal scheme, with only the collector
// replaced. Hit and Rest drive a record through one contact and report how many decals came of it;
// TermDecal then tells which term was chosen.
class StainDecals : public testing::Test {
protected:
  // These initialisers run when the fixture is constructed, before SetUp replaces the globals they
  // read. Moving them into SetUp after the replacements would make TearDown put back the test's
  // own values.
  FDecalCollector *sd_pfnCollector = renGetDecalCollector();
  CDecalGroupHolder *sd_pdghSaved = renGetCurrentDecalGroups();
  CGlobalGameJorrParams *sd_pggpSaved = prjGetGlobalGameJorrParams();
  BOOL sd_bDecals = prj_bEnableDynamicDecals;
  INDEX sd_iSkin = prj_iBloodAndGoreSkin;
  SRandomState sd_rs = mth_rsRandom;
  CGlobalGameJorrParams *sd_pggp = nullptr;  // owned
  Ptr<CModelConfiguration> sd_pmc;
  Ptr<CDecalScheme> sd_pds;
  CWorld *sd_pwo = nullptr;
  CModelRenderable *sd_pmr = nullptr;
  // The decal of each term, to tell which term a stain came from.
  std::vector<Ptr<CDecalConfig>> sd_apdc;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    scrSetInterfaceFactory(&SemCreateInterface);
    sd_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(sd_pwo, FALSE);
    sd_pggp = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
    sd_pggp->ggp_fHitStainStretchDivider = SEM_DIVIDER;
    CDecalGroupHolder *pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
    pdgh->dgh_adgcGroups.New(1);
    pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT("StainDecals");
    pdgh->dgh_adgcGroups[0].dgc_ctMaxDecals = 100;
    sd_pggp->ggp_pdgpDecalGroups = pdgh;
    prjSetGlobalGameJorrParams(sd_pggp);
    // The world and the parameters holding the decal group are made current before this call,
    // which takes neither as an argument.
    renSetUpCurrentWorldDecals();
    renSetDecalCollector(SemCollector);
    prj_bEnableDynamicDecals = TRUE;
    prj_iBloodAndGoreSkin = 0;
    // A fixed seed gives the same random turns on each run; the check for a turn other than 0
    // relies on it.
    mthSetRandomSeed(0x1234, 0x5678);
    _astStains.clear();

    sd_pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
    // The order fixes the indices TermDecal takes: 0 and 1 are the plain hit and rest terms, 2 and
    // 3 those of skin 3.
    for (const char *strTerm : {"HitStain", "RestStain", "HitStain_Skin_3", "RestStain_Skin_3"}) AddTerm(strTerm);
    // The scheme is reached from the renderable through its configuration and that configuration's
    // custom data, so all three links are needed before a contact can find a term.
    CJorrCustomModelData *pjcmd = mdlNewCustomModelData();
    pjcmd->jcmd_pdsDecalScheme = sd_pds;
    sd_pmc = CModelConfiguration::CreateObject();
    sd_pmc->mc_pcmdScheme = pjcmd;
    sd_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    sd_pmr->as_ulFlags |= ASF_OWNERLESS;
    sd_pmr->SetModelConfiguration(sd_pmc.Get());
  }
  void TearDown() override {
    sd_pmr->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    // The saved parameters go back before the test's own are deleted, so the global never points
    // to a deleted object.
    prjSetGlobalGameJorrParams(sd_pggpSaved);
    obDeleteObject(sd_pggp);
    decSetGlobalDecalGroups(sd_pdghSaved);
    renSetDecalCollector(sd_pfnCollector);
    prj_bEnableDynamicDecals = sd_bDecals;
    prj_iBloodAndGoreSkin = sd_iSkin;
    mth_rsRandom = sd_rs;
    _astStains.clear();
    scrSetInterfaceFactory(nullptr);
  }
  // Each term gets a single weighted spawner with a decal of its own, so the weighted choice has
  // one possible outcome and the decal identifies the term.
  void AddTerm(const char *strTerm) {
    CDecalSpawnConfig *pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
    sd_apdc.push_back(new (mdTypeOf<CDecalConfig>()) CDecalConfig);
    pdsc->dsc_pdcDecal = sd_apdc.back();
    CDecalInScheme &dis = sd_pds->ds_asdDecals.Push();
    dis.dis_idTerm = IDENT(strTerm);
    dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner = pdsc;
  }
  // The decal of the term of that index (in the order of SetUp).
  CDecalConfig *TermDecal(INDEX i) const { return sd_apdc[i].Get(); }

  // Returns the decals this one contact asked for, 0 when it was refused. The surface faces up,
  // and the default velocity runs straight into it, so it has no in-plane part to stretch the
  // stain.
  INDEX Hit(CStainEffectManager &sem, const Vector3f &vPosition, const Vector3f &vVelocity = Vector3f(0, -1, 0)) {
    const size_t ctBefore = _astStains.size();
    sem.ApplyHitStain(vPosition, Vector3f(0, 1, 0), vVelocity, sd_pmr);
    return (INDEX)(_astStains.size() - ctBefore);
  }
  INDEX Rest(CStainEffectManager &sem, const Vector3f &vPosition) {
    const size_t ctBefore = _astStains.size();
    sem.ApplyRestStain(vPosition, Vector3f(0, 1, 0), sd_pmr);
    return (INDEX)(_astStains.size() - ctBefore);
  }
};

void ExpectColumn(const Matrix33f &m, INDEX iColumn, const Vector3f &v) {
  const Vector3f vColumn = m.Column(iColumn);
  EXPECT_NEAR(vColumn.x, v.x, 1e-5f);
  EXPECT_NEAR(vColumn.y, v.y, 1e-5f);
  EXPECT_NEAR(vColumn.z, v.z, 1e-5f);
}

}  // namespace

TEST_F(StainDecals, AFreshRecordStainsAnywhereAndStainsAreSpacedByTheirKindsDistance) {
  CStainEffectManager semHit;
  EXPECT_EQ(semHit.sem_ctHitStainsApplied, 0);
  // A fresh record's last point is 3e38 on each axis. The squared distance from there overflows to
  // infinity, which is below no limit, so even a position a million units out is accepted.
  EXPECT_EQ(Hit(semHit, Vector3f(-1e6f, 5, 1e6f)), 1);
  CStainEffectManager semRest;
  EXPECT_EQ(Rest(semRest, Vector3f(1e6f, 0, 0)), 1);
  EXPECT_EQ(semRest.sem_ctHitStainsApplied, 0);  // rest stains do not count
  EXPECT_EQ(semRest.sem_vLastStainPoint, Vector3f(1e6f, 0, 0));

  // Only a squared distance below the kind's limit is refused.
  CStainEffectManager sem;
  ASSERT_EQ(Hit(sem, Vector3f(0, 0, 0)), 1);
  EXPECT_EQ(Hit(sem, Vector3f(2.99f, 0, 0)), 0);
  EXPECT_EQ(Hit(sem, Vector3f(3, 0, 0)), 1);
  // The last point is now (3, 0, 0), so this rest stain is 0.49 away and the next one 0.5. Rest
  // stains need 0.5 units, hits 3; both borders are exact in floating point.
  EXPECT_EQ(Rest(sem, Vector3f(3.49f, 0, 0)), 0);
  EXPECT_EQ(Rest(sem, Vector3f(3.5f, 0, 0)), 1);
  EXPECT_EQ(sem.sem_ctHitStainsApplied, 2);
  EXPECT_EQ(_astStains.back().st_pdc, TermDecal(1));  // "RestStain"
  // A rest stain moves the last point: a hit near it is refused.
  EXPECT_EQ(Hit(sem, Vector3f(6.0f, 0, 0)), 0);
  // 3 units from the rest stain at 3.5. The refused 6.0 was 3 units from the last hit but only 2.5
  // from that rest stain, which shows that both kinds share one last point.
  EXPECT_EQ(Hit(sem, Vector3f(6.5f, 0, 0)), 1);
}

TEST_F(StainDecals, TheSixthHitPlacesNothingWhileRestStainsGoOn) {
  CStainEffectManager sem;
  for (INDEX i = 0; i < 5; i++) EXPECT_EQ(Hit(sem, Vector3f(10.0f * i, 0, 0)), 1);
  EXPECT_EQ(sem.sem_ctHitStainsApplied, 5);
  // 960 units from the last stain, so spacing can't be the cause: the count of five refuses it.
  // The refusal must also leave the last point at 40.
  EXPECT_EQ(Hit(sem, Vector3f(1000, 0, 0)), 0);
  EXPECT_EQ(sem.sem_vLastStainPoint, Vector3f(40, 0, 0));
  EXPECT_EQ(Rest(sem, Vector3f(1000, 0, 0)), 1);
  EXPECT_EQ(Rest(sem, Vector3f(2000, 0, 0)), 1);
  EXPECT_EQ(sem.sem_ctHitStainsApplied, 5);
}

TEST_F(StainDecals, AHitAlongTheNormalIsPlainAndAFastInPlaneHitStretchesUpToFifteen) {
  const Vector3f vNormal(0, 1, 0);
  const Matrix33f mPlain = mthMakeBasisFromAxisZ(-vNormal);
  struct SCase {
    Vector3f vVelocity;
    BOOL bStretched;
    FLOAT fStretch;
  };
  // The stretch is the speed within the surface divided by SEM_DIVIDER, and the part along the
  // normal doesn't count. For (2.2, -3, 0) that is 2.2 / 2 = 1.1; for 40 along z it is 20, cut to
  // 15.
  const SCase acCases[] = {
    {Vector3f(0, -50, 0), FALSE, 1.0f},                      // along the normal: no direction
    {Vector3f(SEM_DIVIDER, -3, 0), FALSE, 1.0f},             // at the divider: not beyond it
    {Vector3f(SEM_DIVIDER * 1.1f, -3, 0), TRUE, 1.1f},       // just beyond it
    {Vector3f(0, -1, SEM_DIVIDER * 20.0f), TRUE, 15.0f},     // 20 times it: held at 15
  };
  FLOAT fX = 0.0f;
  for (const SCase &c : acCases) {
    // A new record for each case, so neither the spacing nor the count of earlier hits can refuse
    // this one.
    CStainEffectManager sem;
    fX += 100.0f;
    ASSERT_EQ(Hit(sem, Vector3f(fX, 0, 0), c.vVelocity), 1);
    const SStain &st = _astStains.back();
    EXPECT_EQ(st.st_pdc, TermDecal(0));  // "HitStain"
    if (!c.bStretched) {
      EXPECT_NE(st.st_fAngle, 0.0f);  // a random turn about the normal is allowed
      EXPECT_EQ(st.st_vSize, Vector2f(1, 1));
      for (INDEX i = 0; i < 3; i++) ExpectColumn(st.st_mRotation, i, mPlain.Column(i));
      continue;
    }
    // A stretched stain gets no random turn, which would swing its long side away from the
    // direction of the hit.
    EXPECT_EQ(st.st_fAngle, 0.0f);
    EXPECT_NEAR(st.st_vSize.x, c.fStretch, 1e-5f);
    EXPECT_EQ(st.st_vSize.y, 1.0f);
    // X along the in-plane velocity, Z into the surface, Y = Z x X.
    const Vector3f vAlong = Normalize(Vector3f(c.vVelocity.x, 0, c.vVelocity.z));
    // For the velocity (2.2, -3, 0), X is (1, 0, 0), Z is (0, -1, 0) and Y = Z x X is (0, 0, 1).
    // Swapping the factors would flip Y and mirror the decal.
    ExpectColumn(st.st_mRotation, 0, vAlong);
    ExpectColumn(st.st_mRotation, 2, -vNormal);
    ExpectColumn(st.st_mRotation, 1, Cross(-vNormal, vAlong));
  }
}

TEST_F(StainDecals, ASkinPicksItsOwnTermsAndASchemeWithoutThemLeavesTheRecordAlone) {
  // Skin 0 and negative skins keep the plain term; a positive one appends its number.
  EXPECT_EQ(semGetStainTerm(IDENT("HitStain"), 0), IDENT("HitStain"));
  EXPECT_EQ(semGetStainTerm(IDENT("HitStain"), -2), IDENT("HitStain"));
  EXPECT_EQ(semGetStainTerm(IDENT("HitStain"), 2), IDENT("HitStain_Skin_2"));
  prj_iBloodAndGoreSkin = 3;
  CStainEffectManager sem;
  ASSERT_EQ(Hit(sem, Vector3f(0, 0, 0)), 1);
  EXPECT_EQ(_astStains.back().st_pdc, TermDecal(2));  // "HitStain_Skin_3"
  ASSERT_EQ(Rest(sem, Vector3f(10, 0, 0)), 1);
  EXPECT_EQ(_astStains.back().st_pdc, TermDecal(3));  // "RestStain_Skin_3"

  // Skin 4 has no terms: nothing, and the next contact tries again.
  prj_iBloodAndGoreSkin = 4;
  CStainEffectManager semOther;
  EXPECT_EQ(Hit(semOther, Vector3f(0, 0, 0)), 0);
  EXPECT_EQ(Rest(semOther, Vector3f(0, 0, 0)), 0);
  // A contact that finds no term must change neither the count nor the last point. Otherwise it
  // would use up one of the five hits or block later contacts nearby without leaving a stain.
  EXPECT_EQ(semOther.sem_ctHitStainsApplied, 0);
  EXPECT_EQ(semOther.sem_vLastStainPoint, Vector3f(3e38f, 3e38f, 3e38f));
  // A model without a decal scheme stains nothing either.
  prj_iBloodAndGoreSkin = 0;
  // Skin 0 is back and semOther is still fresh, so the term, the spacing and the count would all
  // allow this hit; only the absent scheme stops it.
  Ptr<CModelConfiguration> pmcPlain = CModelConfiguration::CreateObject();
  sd_pmr->SetModelConfiguration(pmcPlain.Get());
  EXPECT_EQ(Hit(semOther, Vector3f(0, 0, 0)), 0);
}
