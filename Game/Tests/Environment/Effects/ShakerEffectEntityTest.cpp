// The shaker effect entity: a spawned shaker starts at once and deletes
// itself when its shaking has died away, a placed one waits for
// StartShaking and stops at shutdown, the intensity its viewers get by
// their distance, its vibration, and the values it repairs.

#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <limits>

namespace {

// Runs shakers through their whole life in a stepped test world. Spawn hands a destruction
// effect's record to the properties and gets a shaker that shakes at once and schedules its own
// deletion, while Place goes through CreateEntity and gets one that idles until StartShaking. Both
// delete the properties before they return the entity, so a shaker must live on what it took over.
// The shaking itself is read from the entity's renderable: its start time and parameters go into
// renShakeIntensity and renShakePlacement, which the tests call directly. Time moves on just
// through StepTo, so scheduled times can be compared exactly.
class ShakerEffectEntity : public EntityCommandsFixture {
protected:
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    RegisterClass("CShakerEffectEntity", "CShakerEffectProperties", 0x13005);
  }
  // Deletes the first entity until none is left, which ends because Delete takes the entity out of
  // the container. The entities have to be gone before the base fixture takes its world down.
  void TearDown(void) override {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    EntityCommandsFixture::TearDown();
  }
  // The caller owns the result and has to delete it. The placement is off the origin, so the tests
  // can tell that it was taken over.
  static CShakerEffectProperties *NewProperties(void) {
    CShakerEffectProperties *psep = new (mdTypeOf<CShakerEffectProperties>()) CShakerEffectProperties;
    psep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    return psep;
  }
  // Spawned as a destruction effect spawns it.
  static CShakerEffectEntity *Spawn(CDFXShaker &dfxs) {
    CShakerEffectProperties *psep = NewProperties();
    // The cast gives null for no entity as well as for one of another class, so callers test a
    // single pointer.
    CShakerEffectEntity *pen = dynamic_cast<CShakerEffectEntity *>(psep->CreateEffectEntity(&dfxs));
    obDeleteObject(psep);
    return pen;
  }
  // Placed in a level.
  static CShakerEffectEntity *Place(void) {
    CShakerEffectProperties *psep = NewProperties();
    // This way leaves en_bCreatedInEditor TRUE, which keeps the shaker from starting or deleting
    // itself; CreateEffectEntity gives FALSE.
    CShakerEffectEntity *pen = dynamic_cast<CShakerEffectEntity *>(psep->CreateEntity());
    obDeleteObject(psep);
    return pen;
  }
  // Compares addresses and does not look into pen, so it may be asked about an entity that is
  // already deleted.
  BOOL Lives(CEntity *pen) const {
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (ecf_pwo->wo_cenEntities[i] == pen) return TRUE;
    }
    return FALSE;
  }
};

}  // namespace

TEST_F(ShakerEffectEntity, ASpawnedShakerDeletesItselfWhenItsShakingHasDiedAway) {
  struct SCase {
    FLOAT c_fDamping;
    FLOAT c_fConstPeriod;
    FLOAT c_fLife;  // below 0: never by timer
  };
  // The life is the time in which exp(-damping * t) falls to a thousandth: ln 1000 = 6.908 s for
  // damping 1, and 6.908 / 2 = 3.454 s for damping 2. A constant period of 1 s does not lengthen
  // it. With damping 0 or below the shake does not decay, so no deletion is scheduled.
  const SCase acCases[] = {{2.0f, 0.0f, 3.454f}, {2.0f, 1.0f, 3.454f}, {1.0f, 0.0f, 6.908f},
                           {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, -1.0f}};
  for (const SCase &c : acCases) {
    CDFXShaker dfxs;
    dfxs.dfxs_spShakingParams.sp_fDamping = c.c_fDamping;
    dfxs.dfxs_spShakingParams.sp_fConstIntensityPeriod = c.c_fConstPeriod;
    const Time tmStart = Now();
    CShakerEffectEntity *pen = Spawn(dfxs);
    ASSERT_NE(pen, nullptr) << c.c_fDamping;
    EXPECT_FALSE(pen->en_bCreatedInEditor);
    ASSERT_NE(pen->en_preShaker, nullptr);
    EXPECT_EQ(pen->en_preShaker->sr_tmStartTime, tmStart);
    Time tm{0};
    // Gives the scheduled call, or null when there is none, and writes its time to tm.
    const FFunctionThunk pf = PendingCall(pen, pen->mdGetDataType(), &tm);
    if (c.c_fLife < 0.0f) {
      EXPECT_EQ(pf, nullptr) << c.c_fDamping;
      StepTo(tmStart + ectDelay(10000.0f));
      EXPECT_TRUE(Lives(pen));
      // The undying shaker has to be deleted by hand before the next case.
      pen->Delete();
      continue;
    }
    EXPECT_EQ(pf, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    EXPECT_EQ(tm, tmStart + ectDelay(c.c_fLife)) << c.c_fDamping << " " << c.c_fConstPeriod;
    // One tick before the scheduled time it must still be there, and at that time it must be gone.
    StepTo(tm - Time{1});
    EXPECT_TRUE(Lives(pen));
    StepTo(tm);
    EXPECT_FALSE(Lives(pen));
  }
}

TEST_F(ShakerEffectEntity, AViewerGetsFullIntensityUpToTheHotSpotAndNoneFromTheFallOff) {
  CDFXShaker dfxs;
  // A reference into the record, so the values have to be set before Spawn reads them.
  CShakingParams &spRecord = dfxs.dfxs_spShakingParams;
  spRecord.sp_fHotSpot = 10.0f;
  spRecord.sp_fFallOff = 50.0f;
  spRecord.sp_fDamping = 1.0f;
  spRecord.sp_fConstIntensityPeriod = 1.0f;
  CShakerEffectEntity *pen = Spawn(dfxs);
  ASSERT_NE(pen->en_preShaker, nullptr);
  // The parameters as the renderable holds them, so the cases also show that the record's values
  // arrived.
  const CShakingParams &sp = pen->en_preShaker->sr_spShakingParams;
  struct SCase {
    FLOAT c_fDistance, c_fSeconds, c_fIntensity;
  };
  // At 30 m the distance factor is (50 - 30) / (50 - 10) = 0.5. At 3 s the decay has run for 3 - 1
  // = 2 s, which leaves 0.5 * exp(-2), about 0.068. Half a second before the start there is no
  // shaking even at the hot spot.
  const SCase acCases[] = {
    {10.0f, 0.5f, 1.0f}, {50.0f, 0.5f, 0.0f}, {60.0f, 0.5f, 0.0f}, {30.0f, 0.5f, 0.5f},
    // The constant period keeps the distance factor, then it decays.
    {30.0f, 1.0f, 0.5f}, {30.0f, 3.0f, 0.5f * std::exp(-2.0f)}, {10.0f, -0.5f, 0.0f},
  };
  for (const SCase &c : acCases) {
    EXPECT_FLOAT_EQ(renShakeIntensity(sp, c.c_fDistance, c.c_fSeconds), c.c_fIntensity)
      << c.c_fDistance << " m, " << c.c_fSeconds << " s";
  }
  // A damping below 0 never makes the shake grow.
  CShakingParams spGrowing = sp;
  // Taken as it stands, -1 would give 0.5 * exp(4), about 27, after 5 s; the expected 0.5 is the
  // distance factor alone.
  spGrowing.sp_fDamping = -1.0f;
  EXPECT_FLOAT_EQ(renShakeIntensity(spGrowing, 30.0f, 5.0f), 0.5f);
  // A shaker whose fall-off is its hot spot: full up to it, nothing beyond,
  // and a number for a viewer right there.
  CShakingParams spSharp = sp;
  // The range between the two is now 0 wide, so a plain division at 10 m would be 0 / 0.
  spSharp.sp_fFallOff = spSharp.sp_fHotSpot;
  EXPECT_EQ(renShakeIntensity(spSharp, 10.0f, 0.5f), 1.0f);
  EXPECT_EQ(renShakeIntensity(spSharp, 10.001f, 0.5f), 0.0f);
  // The viewer stands right on the edge, shortly after the start, when the shake is at full
  // strength.
  const Matrix34f m = renShakePlacement(spSharp, Matrix34f::Identity(), 10.0f, 0.01f);
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f vRow = m.Rotation().Row(i);
    EXPECT_TRUE(std::isfinite(vRow.x) && std::isfinite(vRow.y) && std::isfinite(vRow.z));
  }
  const Vector3f vT = m.Translation();
  EXPECT_TRUE(std::isfinite(vT.x) && std::isfinite(vT.y) && std::isfinite(vT.z));
  // An unshaken identity placement would pass the finite checks too, so some movement is asked
  // for.
  EXPECT_NE(vT.y, 0.0f);
}

TEST_F(ShakerEffectEntity, APlacedShakerWaitsForStartShakingAndStopsAtShutDown) {
  CShakerEffectEntity *pen = Place();
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(pen->en_bCreatedInEditor);
  CShakerRenderable *psr = pen->en_preShaker;
  ASSERT_NE(psr, nullptr);
  EXPECT_NE(psr->as_ulFlags & ASF_VIS_DONT_CLASSIFY, 0u);
  EXPECT_EQ(psr->GetOwner(), pen);
  // The qualified name picks the form of CEntity that returns the placement.
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(1, 2, 3));
  const CEditorPrimitiveRenderable *preBox = pen->en_preEditorRenderable;
  ASSERT_NE(preBox, nullptr);
  EXPECT_EQ(preBox->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(preBox->re_colColor, (COLOR)0x80FF7F3FUL);
  EXPECT_EQ(preBox->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // The properties name no vibration, so no source is made for one.
  EXPECT_EQ(pen->en_pvsVibrationSource, nullptr);
  // Idle: the start lies long past and nothing is scheduled.
  EXPECT_LT(renShakeIntensity(psr->sr_spShakingParams, 0.0f, timToSeconds(Now() - psr->sr_tmStartTime)), 1e-6f);
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
  // Starting sets the renderable's start time to now. Unlike a spawned shaker, a placed one
  // schedules no deletion, so it can be started again.
  pen->StartShaking();
  EXPECT_EQ(psr->sr_tmStartTime, Now());
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
  // Again: the time starts over.
  StepTo(Now() + ectDelay(2.0f));
  pen->StartShaking();
  EXPECT_EQ(psr->sr_tmStartTime, Now());
  // A placed shaker outlives the shutdown. Its start time is put 1000 s before time zero, which is
  // long past for any damped shake.
  pen->OnShutDown();
  ASSERT_TRUE(Lives(pen));
  EXPECT_EQ(psr->sr_tmStartTime, Time{-1000 * TIM_ONESECOND});
  // A spawned shaker goes at once.
  CDFXShaker dfxs;
  CShakerEffectEntity *penSpawned = Spawn(dfxs);
  penSpawned->OnShutDown();
  EXPECT_FALSE(Lives(penSpawned));
  CShakerEffectProperties *psep = NewProperties();
  EXPECT_EQ(psep->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  // Without an effect record nothing is made, and the properties still count as created in the
  // editor afterwards.
  EXPECT_EQ(psep->CreateEffectEntity(nullptr), nullptr);
  EXPECT_TRUE(psep->ep_bCreatedInEditor);
  obDeleteObject(psep);
}

TEST_F(ShakerEffectEntity, ItsReachIsDrawnTranslucentAroundIt) {
  // Stands in as the current device while cd lives, and cd-> reads the state and the draws it
  // recorded.
  CCurrentDevice cd;
  CShakerEffectEntity *pen = Place();
  ASSERT_NE(pen, nullptr);
  pen->RenderDebugTranslucent3D();
  EXPECT_TRUE(cd->gd_bAlphaBlend);
  EXPECT_EQ(cd->gd_gbBlendSrc, GFX_SRC_ALPHA);
  EXPECT_EQ(cd->gd_gbBlendDst, GFX_INV_SRC_ALPHA);
  EXPECT_GE(cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(1, 2, 3));
  // Deleted here while the device still exists; TearDown runs after cd is gone.
  pen->Delete();
}

TEST_F(ShakerEffectEntity, TheVibrationPlaysWhereTheShakerStandsWithItsRange) {
  // One vibration object goes from the record to the entity and on to the channel, so the checks
  // compare addresses.
  Ptr<CVibrationFX> pvfx = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  CDFXShaker dfxs;
  dfxs.dfxs_spShakingParams.sp_fHotSpot = 4.0f;
  dfxs.dfxs_spShakingParams.sp_fFallOff = 12.0f;
  dfxs.dfxs_pvfxShakingVibration = pvfx;
  CShakerEffectEntity *pen = Spawn(dfxs);
  EXPECT_EQ(pen->en_pvfxShakingVibration.Get(), pvfx.Get());
  CVibroSource *pvs = pen->en_pvsVibrationSource;
  ASSERT_NE(pvs, nullptr);
  // The channel takes its hot spot and fall-off from the shaking parameters, so the vibration is
  // felt over the same range as the shake.
  const CVibroChannel &vc = *pvs->vs_pvcChannel;
  EXPECT_EQ(vc.vc_fStrength, 1.0f);
  EXPECT_EQ(vc.vc_fHotSpot, 4.0f);
  EXPECT_EQ(vc.vc_fFallOff, 12.0f);
  EXPECT_EQ(vc.vc_vPlacement, Vector3f(1, 2, 3));
  EXPECT_EQ(pvs->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(vc.vc_pvfxPlaying.Get(), pvfx.Get());
  // Equality, not a bit test: the channel carries no other flag.
  EXPECT_EQ(vc.vc_ulFlags, VF_3D);
  EXPECT_EQ(pvs->GetOwner(), pen);
}

TEST_F(ShakerEffectEntity, ShakingParametersThatAreNoNumbersTakeTheirDefaults) {
  gmForgetValueRepairReports();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Supplies the expected values, so the test holds whatever the defaults are.
  const CShakingParams spDefault;
  CShakerEffectProperties *psep = NewProperties();
  psep->ep_spShakingParams.sp_fFallOff = fNaN;
  psep->ep_spShakingParams.sp_fDamping = std::numeric_limits<FLOAT>::infinity();
  psep->ep_spShakingParams.sp_fBFreq = fNaN;
  // A usable value among the broken ones; the repair goes member by member and must leave it
  // alone.
  psep->ep_spShakingParams.sp_fYIntensity = 0.5f;
  // Called by hand, as no file is read here.
  psep->mdPostRead();
  EXPECT_EQ(psep->ep_spShakingParams.sp_fFallOff, spDefault.sp_fFallOff);
  EXPECT_EQ(psep->ep_spShakingParams.sp_fDamping, spDefault.sp_fDamping);
  EXPECT_EQ(psep->ep_spShakingParams.sp_fBFreq, spDefault.sp_fBFreq);
  EXPECT_EQ(psep->ep_spShakingParams.sp_fYIntensity, 0.5f);
  obDeleteObject(psep);
  // The destruction effect's record is repaired on the way in.
  CDFXShaker dfxs;
  // The record does not pass through mdPostRead in this test; the repair has to happen on the way
  // to the renderable.
  dfxs.dfxs_spShakingParams.sp_fDamping = fNaN;
  CShakerEffectEntity *pen = Spawn(dfxs);
  ASSERT_NE(pen->en_preShaker, nullptr);
  EXPECT_EQ(pen->en_preShaker->sr_spShakingParams.sp_fDamping, spDefault.sp_fDamping);
  gmForgetValueRepairReports();
}
