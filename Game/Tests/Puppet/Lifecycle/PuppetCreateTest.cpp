// A puppet's creation: what it copies of its properties, the placement of
// its model, the ranges of its sounds, its alive effects and the parameter
// files it asks for.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Puppet/Lifecycle/PuppetParamsLoading.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <cmath>

namespace {

// Adds nothing to the fixture; the derived name only gives these tests a suite of their own.
class PuppetCreate : public PuppetLifecycleFixture {};

TEST_F(PuppetCreate, CopiesPropertiesAndNormalisesAnAllZeroRotation) {
  CPuppetProperties *ppp = NewProperties(Vector3f(1, 2, 3));
  // A quaternion of zeros has no length to divide by, so scaling it to unit length cannot give a
  // rotation. The puppet is expected to hold the identity instead, while the position (1, 2, 3)
  // comes through unchanged.
  ppp->ep_qvPlacement.q = Quaternion(0, 0, 0, 0);
  ppp->ep_fStretch = 1.5f;
  ppp->ep_fFlockingRange = 4.0f;
  ppp->ep_bcBarrierCollision = BC_PASS_THROUGH_BARRIER;
  ppp->ep_idDefaultState = IDENT("Guard");
  ppp->ep_fGiveUpTime = 12.0f;
  CLcpPuppetEntity *pen = Create(ppp);
  EXPECT_EQ(pen->en_qvOriginalPlacement, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  EXPECT_FLOAT_EQ(pen->en_fStretch, 1.5f);
  EXPECT_FLOAT_EQ(pen->en_fInstanceFlockingRange, 4.0f);
  EXPECT_EQ(pen->en_bcBarrierCollision, BC_PASS_THROUGH_BARRIER);
  EXPECT_EQ(pen->en_idDefaultState, IDENT("Guard"));
  EXPECT_FLOAT_EQ(pen->en_fGiveUpTime, 12.0f);
  // Fatal on purpose, since the next check reads through the model pointer.
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // The box model has its mechanism: the puppet stands on it.
  EXPECT_NE(pen->en_pmch, nullptr);
  EXPECT_EQ(pen->en_idCurrentMechanism, IDENT("Default"));
  EXPECT_NE(pen->en_hpaehAnimEventHandler, nullptr);
  EXPECT_TRUE(pen->IsStepping());
}

TEST_F(PuppetCreate, ClientPuppetTakesItsNetPositionAndHeading) {
  // Built by hand instead of through Create: the model and the net fields must be set before
  // OnCreate runs, and without properties nothing else supplies them.
  CLcpPuppetEntity *pen = new (mdTypeOf<CLcpPuppetEntity>()) CLcpPuppetEntity;
  pen->en_pmcInstanceModel = lcpBoxModel();
  pen->en_vNetPosition = Vector3f(4, 5, 6);
  pen->en_fNetHeading = 0.5f;
  PlaceNew(pen, nullptr);
  ASSERT_NE(pen->en_pre, nullptr);
  const QuatVect qv = pen->en_pre->GetAbsolutePlacement();
  EXPECT_NEAR(qv.v.x, 4.0f, 1e-4f);
  EXPECT_NEAR(qv.v.y, 5.0f, 1e-4f);
  EXPECT_NEAR(qv.v.z, 6.0f, 1e-4f);
  // The heading is stored as an angle but placed as a quaternion, so it is turned back into angles
  // and compared with a tolerance.
  EXPECT_NEAR(mthQuaternionToAngles(qv.q).x, 0.5f, 1e-4f);
}

TEST_F(PuppetCreate, AnimationLerpTimeComesFromTheBodyWhenNotNegative) {
  // A negative value means "not set" and leaves the puppet at 0.2. Zero is a real value: the last
  // row expects 0.0, so a test for "greater than zero" in the puppet would fail here.
  const struct {
    FLOAT fParam, fExpected;
  } acases[] = {{-1.0f, 0.2f}, {0.5f, 0.5f}, {0.0f, 0.0f}};
  for (const auto &c : acases) {
    CPuppetProperties *ppp = NewProperties();
    ppp->ep_pppPuppetParams = NewParams();
    ppp->ep_pppPuppetParams->pp_pbpBody.pbp_fDefaultAnimationLerpTime = c.fParam;
    EXPECT_FLOAT_EQ(Create(ppp)->en_fAnimLerpTime, c.fExpected) << c.fParam;
  }
}

TEST_F(PuppetCreate, SoundSourcesTakeTheRangesOfTheAlignment) {
  // SetUp has made plf_ggp the game's global parameters, so values written here reach the puppets
  // created below. Each test gets a fresh fixture object, so they need no resetting.
  plf_ggp.gpp_psrEvil.psr_fPuppetSoundsFallOff = 70.0f;
  plf_ggp.gpp_psrEvil.psr_fPuppetSoundsHotSpot = 7.0f;
  plf_ggp.gpp_psrOther.psr_fPuppetSoundsFallOff = 40.0f;
  plf_ggp.gpp_psrOther.psr_fPuppetSoundsHotSpot = 4.0f;
  // The evil rows fall back to 70 and 7, the good one to the "other" ranges 40 and 4. An own
  // fall-off of 33 replaces only the fall-off and leaves the hot spot at 7, and an own fall-off of
  // -1 counts as not set. The alive sound stays at 15 and 5 in all four rows, whatever the
  // alignment.
  const struct {
    EBrainAligment ba;
    BOOL bParams;
    FLOAT fOwnFallOff;
    FLOAT fFallOff, fHotSpot, fAliveFallOff, fAliveHotSpot;
  } acases[] = {
    {BA_EVIL, FALSE, -1.0f, 70.0f, 7.0f, 15.0f, 5.0f},
    {BA_GOOD, FALSE, -1.0f, 40.0f, 4.0f, 15.0f, 5.0f},
    {BA_EVIL, TRUE, 33.0f, 33.0f, 7.0f, 15.0f, 5.0f},
    {BA_EVIL, TRUE, -1.0f, 70.0f, 7.0f, 15.0f, 5.0f},
  };
  for (const auto &c : acases) {
    CPuppetProperties *ppp = NewProperties();
    ppp->ep_pcbCharacterBehavior = Ptr<CCharacterBehavior>(new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior);
    ppp->ep_pcbCharacterBehavior->cb_baAligment = c.ba;
    // Rows without parameters ignore fOwnFallOff; their -1 is just a filler.
    if (c.bParams) {
      ppp->ep_pppPuppetParams = NewParams();
      ppp->ep_pppPuppetParams->pp_pfxEffectParams.pfx_fPuppetSoundsFallOff = c.fOwnFallOff;
    }
    CLcpPuppetEntity *pen = Create(ppp);
    EXPECT_EQ(pen->en_baAlignment, c.ba);
    CSoundSource *pssMouth = pen->en_pssMouth.Get();
    CSoundSource *pssAlive = pen->en_pssAlive.Get();
    // Both sources are checked before their channels are read; a null one ends the whole test, not
    // just this row.
    ASSERT_NE(pssMouth, nullptr);
    ASSERT_NE(pssAlive, nullptr);
    EXPECT_FLOAT_EQ(pssMouth->ss_pscChannel->sc_fFallOff, c.fFallOff);
    EXPECT_FLOAT_EQ(pssMouth->ss_pscChannel->sc_fHotSpot, c.fHotSpot);
    EXPECT_FLOAT_EQ(pssAlive->ss_pscChannel->sc_fFallOff, c.fAliveFallOff);
    EXPECT_FLOAT_EQ(pssAlive->ss_pscChannel->sc_fHotSpot, c.fAliveHotSpot);
    EXPECT_NE(pen->en_pss3.Get(), nullptr);
  }
}

TEST_F(PuppetCreate, AliveEffectsFollowTheNumberedNamesUpToNinetyNine) {
  // Holds 101 names: the plain one, "Alive01" to "Alive09" with a leading zero, then "Alive10" to
  // "Alive100". The last lies beyond the two-digit range, so the full set is expected to spawn 100
  // effects.
  std::set<std::string> setAll = {"Alive"};
  for (INDEX i = 1; i <= 100; i++) setAll.insert("Alive" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  // The numbering stops at the first gap: with "Alive03" absent, "Alive04" is not reached and the
  // count is 3. A missing plain "Alive" does not stop "Alive01", and "Alive1" without its zero is
  // not a numbered name.
  const struct {
    std::set<std::string> setEffects;
    size_t ctSpawned;
  } acases[] = {
    {{"Alive", "Alive01", "Alive02", "Alive04"}, 3},
    {{"Alive01"}, 1},
    {{"Alive", "Alive1"}, 1},
    {setAll, 100},
  };
  for (const auto &c : acases) {
    CLcpPuppetEntity *pen = new (mdTypeOf<CLcpPuppetEntity>()) CLcpPuppetEntity;
    // The fake set has to be in place before PlaceNew, because the effects are asked for during
    // creation.
    pen->lp_bFakeEffects = TRUE;
    pen->lp_setEffects = c.setEffects;
    PlaceNew(pen, NewProperties());
    EXPECT_EQ(pen->lp_astrSpawnedEffects.size(), c.ctSpawned);
  }
}

TEST_F(PuppetCreate, LocalParametersAreReportedOnceAtTheSamePlace) {
  CLogLines ll(LL_WARNING);
  // One parameters object and one position serve all three puppets, so the second and third would
  // only repeat the first report. The log is already being collected when the first puppet is
  // created.
  Ptr<CPuppetParams> ppp = NewParams();
  for (INDEX i = 0; i < 3; i++) {
    CPuppetProperties *pppr = NewProperties(Vector3f(1, 2, 3));
    pppr->ep_pppPuppetParams = ppp;
    Create(pppr);
  }
  EXPECT_EQ(ll.Count(LL_WARNING, "Puppet at coordinates 1,2,3 uses local resource. That will not work in network.\n"),
            1);
}

TEST_F(PuppetCreate, DeathmatchParameterFilesChangeOnlyAFinalExtension) {
  // The suffix goes in before ".ep" only where that ends the path. A folder named "X.ep", a longer
  // extension such as ".epx", or a bare "ep" without its dot leaves the path as it was.
  const struct {
    const char *strPath, *strExpected;
  } acases[] = {
    {"Content/X/Y.ep", "Content/X/Y_DM.ep"},
    {"Content/X.ep/Y.epx", "Content/X.ep/Y.epx"},
    {"Content/X.ep/Y.txt", "Content/X.ep/Y.txt"},
    {"ep", "ep"},
    {"", ""},
  };
  for (const auto &c : acases) EXPECT_STREQ(pupDeathmatchParamsPath(CString(c.strPath)), c.strExpected);
}

TEST_F(PuppetCreate, SpawnerTemplateGetsAnEditorModelAndNeverComesAlive) {
  // Not made by NewProperties, so the fixture does not know of it; the test frees it itself once
  // the puppet is deleted.
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_hspSpawner = psp;
  CLcpPuppetEntity *pen = Create(ppp);
  EXPECT_NE(pen->en_henSpawner.Get(), nullptr);
  EXPECT_EQ(pen->en_hpaehAnimEventHandler, nullptr);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_NE(pen->en_pre->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  EXPECT_EQ(pen->en_pmch, nullptr);
  EXPECT_FALSE(pen->IsStepping());
  // The fixture has a simulation running, so a boot is possible here; the template must still end
  // up without the alive flag and without a brain.
  pen->OnBoot();
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  EXPECT_EQ(pen->en_henBrain.Get(), nullptr);
  pen->Delete();
  obDeleteObject(psp);
}

TEST_F(PuppetCreate, MultiSpawnerTemplateNamingASpawnerStopsCreation) {
  CLogLines ll(LL_WARNING);
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_strName = "Twin";
  ppp->ep_hspSpawner = psp;
  ppp->ep_bMultiSpawnerTemplate = TRUE;
  CLcpPuppetEntity *pen = Create(ppp);
  EXPECT_TRUE(ll.Has("Spawner named: Twin is marked as multi spawner template and that cannot be.\n"));
  // The missing mouth sound and spawner show that creation stopped early. The entity is in the
  // world all the same and still has to be deleted.
  EXPECT_EQ(pen->en_pssMouth.Get(), nullptr);
  EXPECT_EQ(pen->en_henSpawner.Get(), nullptr);
  pen->Delete();
  obDeleteObject(psp);
}

TEST_F(PuppetCreate, MultiSpawnerTemplateShowsTwoMarkersOverItsBox) {
  CPuppetProperties *ppp = NewProperties(Vector3f(0, 2, 0));
  ppp->ep_bMultiSpawnerTemplate = TRUE;
  CLcpPuppetEntity *pen = Create(ppp);
  ASSERT_NE(pen->en_pre, nullptr);
  const Box3f box = ppp->GetEditorBox();
  std::vector<CEditorPrimitiveRenderable *> apepr;
  // The markers hang directly under the model, so one level of children is enough; the cast passes
  // over children of other kinds.
  for (CAspect *pas = pen->en_pre->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (CEditorPrimitiveRenderable *pepr = dynamic_cast<CEditorPrimitiveRenderable *>(pas)) apepr.push_back(pepr);
  }
  ASSERT_EQ(apepr.size(), 2u);
  // Pairing colour with size catches swapped sizes, and a set makes the order of the children
  // irrelevant. Two identical markers would merge into one entry and fail the comparison.
  std::set<std::pair<COLOR, FLOAT>> setSeen;
  for (CEditorPrimitiveRenderable *pepr : apepr) {
    setSeen.insert({pepr->re_colColor, pepr->re_pdPrimitive.GetSize().x});
    // Puppet height, plus box height, plus a gap of 0.25: a box 2 high would put both markers at 2
    // + 2 + 0.25 = 4.25.
    EXPECT_NEAR(pepr->GetAbsolutePlacement().v.y, 2.0f + (box.y1 - box.y0) + 0.25f, 1e-4f);
    EXPECT_EQ(pepr->GetOwner(), pen);
  }
  EXPECT_EQ(setSeen, (std::set<std::pair<COLOR, FLOAT>>{{0xFF00FFFFUL, 0.5f}, {0xFFFFFF00UL, 0.6f}}));
  EXPECT_FALSE(pen->IsStepping());
}

TEST_F(PuppetCreate, PlacedLinksOfTheWrongKindCountAsNone) {
  CLogLines ll(LL_WARNING);
  CSpawnerEntity *penSpawner = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(penSpawner);
  CSpawnerProperties *pspDeath = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  pspDeath->ep_penEntity = penSpawner;
  CPuppetProperties *pppOther = NewProperties();
  CLcpPuppetEntity *penOther = Create(pppOther);
  pppOther->ep_penEntity = penOther;
  // A number picked by the test, so that the patrol marker check below can recognise this very
  // entity.
  penOther->en_ulEntityID = 77;

  // A spawner is kept, a puppet in the spawner's place is dropped without a word, and a proper
  // spawner on a multi spawner template is dropped with a warning.
  const struct {
    CEntityProperties *pepDeathSpawner;
    BOOL bMultiTemplate;
    BOOL bKept, bWarned;
  } acases[] = {
    {pspDeath, FALSE, TRUE, FALSE},
    {pppOther, FALSE, FALSE, FALSE},
    {pspDeath, TRUE, FALSE, TRUE},
  };
  for (const auto &c : acases) {
    ll.Take();
    CPuppetProperties *ppp = NewProperties();
    ppp->ep_hepDeathSpawner = c.pepDeathSpawner;
    ppp->ep_hepTacticEntity = pppOther;
    ppp->ep_hepAutoPatrolMarker = pppOther;
    ppp->ep_bMultiSpawnerTemplate = c.bMultiTemplate;
    CLcpPuppetEntity *pen = Create(ppp);
    EXPECT_EQ(pen->en_henDeathSpawner.Get() != nullptr, c.bKept != FALSE);
    EXPECT_EQ(ll.Has("Multispawner template can't be used as death spawner!\n"), c.bWarned != FALSE);
    // The same puppet is linked twice with different results: as a tactic entity it is the wrong
    // kind and gives null, while the patrol marker takes over its ID, 77, without regard to its
    // kind.
    EXPECT_EQ(pen->en_henDefaultTacticEntity.Get(), nullptr);
    EXPECT_EQ(pen->en_ulAutoPatrolMarkerEntityID, 77u);
  }
  // These links were set by hand, so they are cleared by hand before either properties object is
  // freed: pspDeath here, pppOther in TearDown.
  pspDeath->ep_penEntity = nullptr;
  pppOther->ep_penEntity = nullptr;
  obDeleteObject(pspDeath);
}

}  // namespace
