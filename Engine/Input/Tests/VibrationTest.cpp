// Vibration: effects, channels weighed by distance to the feelers, and what
// the devices receive.
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Input/Devices/GamepadInputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Tests/VirtualPads.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Input/Tests/ReflectedGraph.h"
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// A device that keeps what the list hands it.
class CFeelingDevice : public CNulInputDevice {
public:
  // One inner list for each SetVibration call. An empty inner list means the device was told that
  // nothing is felt, which differs from not being called at all.
  std::vector<std::vector<FLOAT>> fd_aafStrengths;
  INDEX fd_ctStops = 0;
  void SetVibration(const CStaticStackArray<SActiveVibration> &aav) override {
    std::vector<FLOAT> af;
    for (INDEX i = 0; i < aav.Count(); i++) af.push_back(aav[i].av_fStrength);
    fd_aafStrengths.push_back(af);
  }
  void StopAllVibrations(void) override { fd_ctStops++; }
};

// An effect whose motors follow linear curves through the points.
CVibrationFX *NewCurveEffect(const Vector2f *avLow, INDEX ctLow, const Vector2f *avHigh, INDEX ctHigh,
                             FLOAT fDuration) {
  CVibrationFX *pvfx = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  CGamepadVibrationData *pgvd = memNewTypedObject<CGamepadVibrationData>(mdTypeOf<CGamepadVibrationData>());
  pgvd->gvd_fDuration = fDuration;
  pgvd->gvd_pgMotorLow = grNewGraph<CLinearGraph>(avLow, ctLow);
  pgvd->gvd_pgMotorHigh = grNewGraph<CLinearGraph>(avHigh, ctHigh);
  pvfx->vfx_cvdDeviceData.Add(pgvd);
  return pvfx;
}

// An effect of constant motor strengths.
CVibrationFX *NewEffect(FLOAT fLow, FLOAT fHigh, FLOAT fDuration) {
  // A curve with a single point at time 0 holds that point's value for the whole duration.
  const Vector2f vLow(0, fLow), vHigh(0, fHigh);
  return NewCurveEffect(&vLow, 1, &vHigh, 1, fDuration);
}

// Lists are made with new (nullptr), and the null given to memUncount matches that.
void DeleteList(CVibroSyncList *pvsl) {
  memUncount(pvsl, nullptr);
  delete pvsl;
}

// These addresses point at no object and serve as identities only. Code run with them may compare
// them but must not dereference them.
CEntity *const penOwner = (CEntity *)(uintptr_t)0x1000;
CEntity *const penOther = (CEntity *)(uintptr_t)0x2000;

// The owner places the source at the origin and activates it.
void ActivateSource(CVibroSource &vs, CEntity *pen) {
  vs.as_penOwner = pen;
  vs.Activate();
}

// The effect types are declared before any effect is made, so that every
// effect is charged to and freed from the same statistics.
struct SVibTypesDeclared {
  SVibTypesDeclared() { rgr::DeclareTypes({"Input"}); }
};

class Vibration : public testing::Test {
protected:
  // Must stay the first member: members are built in the order of declaration, and vb_pvfx below
  // already needs the declared types.
  SVibTypesDeclared vb_td;
  // A raw pointer, because one test deletes the list early and puts a new one here; TearDown
  // deletes whichever is current.
  CVibroSyncList *vb_pvsl = new (nullptr) CVibroSyncList;
  CSoundSyncList vb_ssl;
  CFeelingDevice vb_fd;
  Ptr<CVibrationFX> vb_pvfx = NewEffect(1.0f, 0.5f, 1.0f);
  Time vb_tm = timGetRealTime();

  void SetUp(void) override {
    inpRegisterDevice(&vb_fd);
    // Sources and vibAddViewer are not handed a list by the tests; they reach these two through
    // the current sync lists.
    wldSetCurrentSyncLists(&vb_ssl, vb_pvsl);
    // The strength is a global that some tests change, so each test starts from full strength.
    vsl_fGlobalVibrationStrength = 1.0f;
  }
  void TearDown(void) override {
    // The lists stop being current before theirs is deleted, so that no global is left pointing at
    // freed memory.
    wldSetCurrentSyncLists(nullptr, nullptr);
    DeleteList(vb_pvsl);
    inpUnregisterDevice(&vb_fd);
  }
  // A feeler lasts for one update only, so a test adds it again before each Update in which
  // something is to be felt.
  void Feel(const Vector3f &v, CEntity *pen = nullptr) {
    vb_pvsl->AddFeeler(CVibroFeeler{1.0f, v, &vb_fd, pen});
  }
  void Update(void) {
    // Time moves by a sixtieth of a second for each call and not by the clock, which keeps effect
    // times the same on every run.
    vb_tm += Time{TIM_ONESECOND / 60};
    vb_pvsl->Update(vb_tm);
  }
};

TEST_F(Vibration, ListAndOwnerAndAClampedRange) {
  CVibroChannel vc;
  vc.SetListAndOwner(vb_pvsl, penOwner);
  EXPECT_EQ(vc.vc_hvslList.Get(), vb_pvsl);
  EXPECT_EQ(vc.vc_penOwner, penOwner);
  // A negative hot spot becomes 0, and the fall-off is kept at least 0.01 beyond the hot spot:
  // (-2, -1) gives 0 and 0.01, (5, 4) gives 5 and 5.01.
  vc.SetRange(-2.0f, -1.0f);
  EXPECT_EQ(vc.vc_fHotSpot, 0.0f);
  EXPECT_FLOAT_EQ(vc.vc_fFallOff, 0.01f);
  vc.SetRange(5.0f, 4.0f);
  EXPECT_EQ(vc.vc_fHotSpot, 5.0f);
  EXPECT_FLOAT_EQ(vc.vc_fFallOff, 5.01f);
  vc.SetRange(5.0f, 15.0f);
  EXPECT_EQ(vc.vc_fFallOff, 15.0f);
}

TEST_F(Vibration, StopReleasesTheEffectWithOrWithoutAList) {
  for (BOOL bList : {TRUE, FALSE}) {
    CVibroChannel vc;
    if (bList) vc.SetListAndOwner(vb_pvsl, penOwner);
    vc.Play(vb_pvfx, VF_LOOPING);
    // Without a list the channel still holds its effect but is entered nowhere, so Stop has to
    // release the effect by itself.
    EXPECT_EQ(vb_pvsl->vsl_cvcChannels.Count(), bList ? 1 : 0);
    vc.Stop();
    EXPECT_EQ(vb_pvsl->vsl_cvcChannels.Count(), 0);
    EXPECT_FALSE(vc.IsPlaying());
    EXPECT_EQ(vc.vc_pvfxPlaying.Get(), nullptr) << bList;
    EXPECT_EQ(vc.vc_tmStartTime.value, VC_INVALID_TIME.value) << bList;
  }
}

TEST_F(Vibration, ChannelPlayedAgainAfterAStopIsFeltAgain) {
  CVibroSource vs;
  ActivateSource(vs, penOwner);
  vs.Play(vb_pvfx, 0);
  // Stopped through the channel and not through the source, so the source's next Play has to bring
  // the channel back into the list.
  vs.vs_pvcChannel->Stop();
  Feel(Vector3f(0, 0, 0));
  Update();
  vs.Play(vb_pvfx, 0);
  EXPECT_TRUE(vs.vs_pvcChannel->IsPlaying());
  Feel(Vector3f(0, 0, 0));
  Update();
  ASSERT_EQ(vb_fd.fd_aafStrengths.size(), 2u);
  // The feeler was there, so the device was called, but the stopped channel gave it no entry.
  EXPECT_TRUE(vb_fd.fd_aafStrengths[0].empty());
  EXPECT_EQ(vb_fd.fd_aafStrengths[1], std::vector<FLOAT>{1.0f});
}

TEST_F(Vibration, ThreeDChannelFadesFromHotSpotToFallOff) {
  CVibroSource vs;
  ActivateSource(vs, penOwner);
  vs.vs_pvcChannel->vc_fHotSpot = 5.0f;
  vs.vs_pvcChannel->vc_fFallOff = 15.0f;
  vs.Play(vb_pvfx, VF_3D);
  // Between the two radii the strength falls linearly: at 10 it is (15 - 10) / (15 - 5) = 0.5. At
  // 15 it reaches 0, and the channel is left out instead of being passed with strength 0.
  for (FLOAT fDistance : {5.0f, 10.0f, 15.0f}) {
    Feel(Vector3f(fDistance, 0, 0));
    Update();
  }
  ASSERT_EQ(vb_fd.fd_aafStrengths.size(), 3u);
  EXPECT_EQ(vb_fd.fd_aafStrengths[0], std::vector<FLOAT>{1.0f});
  EXPECT_EQ(vb_fd.fd_aafStrengths[1], std::vector<FLOAT>{0.5f});
  EXPECT_EQ(vb_fd.fd_aafStrengths[2], std::vector<FLOAT>{});
}

TEST_F(Vibration, FallOffAtTheHotSpotEndsTheVibrationThereWithoutDividingByZero) {
  CVibroSource vs;
  ActivateSource(vs, penOwner);
  vs.vs_pvcChannel->vc_fHotSpot = 5.0f;
  // Set directly, because SetRange would move the fall-off to 5.01 and the zero-width range would
  // never be tried.
  vs.vs_pvcChannel->vc_fFallOff = 5.0f;
  vs.Play(vb_pvfx, VF_3D);
  Feel(Vector3f(4, 0, 0));
  Update();
  Feel(Vector3f(6, 0, 0));
  Update();
  ASSERT_EQ(vb_fd.fd_aafStrengths.size(), 2u);
  EXPECT_EQ(vb_fd.fd_aafStrengths[0], std::vector<FLOAT>{1.0f});
  EXPECT_TRUE(vb_fd.fd_aafStrengths[1].empty());
}

TEST_F(Vibration, ChannelOutlivingItsListLetsGoCleanly) {
  CVibroSource vs;
  ActivateSource(vs, penOwner);
  vs.Play(vb_pvfx, 0);
  EXPECT_TRUE(vs.vs_pvcChannel->IsPlaying());
  // The list goes away while the source still holds a playing channel, so the channel must have
  // dropped its effect when it is asked below.
  wldSetCurrentSyncLists(nullptr, nullptr);
  DeleteList(vb_pvsl);
  // Gives TearDown a list to delete.
  vb_pvsl = new (nullptr) CVibroSyncList;
  EXPECT_FALSE(vs.vs_pvcChannel->IsPlaying());
  EXPECT_EQ(vs.vs_pvcChannel->vc_pvfxPlaying.Get(), nullptr);
}

TEST_F(Vibration, LocalChannelIsFeltOnlyByItsOwner) {
  CVibroSource vs;
  ActivateSource(vs, penOwner);
  vs.Play(vb_pvfx, VF_LOCAL);
  Feel(Vector3f(0, 0, 0), penOwner);
  Update();
  Feel(Vector3f(0, 0, 0), penOther);
  Update();
  // A feeler without an entity does not count as the owner.
  Feel(Vector3f(0, 0, 0), nullptr);
  Update();
  ASSERT_EQ(vb_fd.fd_aafStrengths.size(), 3u);
  EXPECT_EQ(vb_fd.fd_aafStrengths[0], std::vector<FLOAT>{1.0f});
  EXPECT_TRUE(vb_fd.fd_aafStrengths[1].empty());
  EXPECT_TRUE(vb_fd.fd_aafStrengths[2].empty());
}

TEST_F(Vibration, GlobalStrengthIsClampedAndLastFeelerGoneStopsOnce) {
  CVibroSource vs;
  ActivateSource(vs, penOwner);
  vs.Play(vb_pvfx, 0);
  vsl_fGlobalVibrationStrength = 3.0f;
  Feel(Vector3f(0, 0, 0));
  Update();
  EXPECT_FLOAT_EQ(vsl_fGlobalVibrationStrength, 1.0f);
  EXPECT_EQ(vb_fd.fd_ctStops, 0);
  // The first update without a feeler sends the stop, the second sends nothing. Neither calls
  // SetVibration, so the strengths stay at one entry.
  Update();
  Update();
  EXPECT_EQ(vb_fd.fd_ctStops, 1);
  EXPECT_EQ(vb_fd.fd_aafStrengths.size(), 1u);
}

TEST_F(Vibration, SourceLeavesTheListWithItsDestructionAndNullEffectsPlayNothing) {
  {
    CVibroSource vs;
    ActivateSource(vs, penOwner);
    vs.Play(vb_pvfx, VF_LOOPING);
    EXPECT_EQ(vb_pvsl->vsl_cvcChannels.Count(), 1);
    // Play with a null effect is reported through the code guard and changes nothing: the looping
    // effect goes on. The count is taken just before, so only this call's report matters.
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    vs.Play(nullptr, 0);
    EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
    EXPECT_EQ(vs.vs_pvcChannel->vc_pvfxPlaying.Get(), vb_pvfx.Get());
  }
  // The inner block has destroyed the source, which must have taken its channel out of the list.
  EXPECT_EQ(vb_pvsl->vsl_cvcChannels.Count(), 0);
}

TEST_F(Vibration, ViewerAddsAFeelerAndASoundListener) {
  vibAddViewer(penOwner, QuatVect::Identity(), Vector3f(1, 2, 3), 0.5f, &vb_fd);
  ASSERT_EQ(vb_pvsl->vsl_avfFeelers.Count(), 1);
  EXPECT_FLOAT_EQ(vb_pvsl->vsl_avfFeelers[0].vf_fStrength, 0.5f);
  ASSERT_EQ(vb_ssl.ssl_aslListeners.Count(), 1);
  EXPECT_EQ(vb_ssl.ssl_aslListeners[0].sl_vVelocity, Vector3f(1, 2, 3));
  // The strength of 0.5 applies to the feeler only; the listener's factor stays 1.
  EXPECT_FLOAT_EQ(vb_ssl.ssl_aslListeners[0].sl_fFactor1, 1.0f);
  EXPECT_EQ(vb_ssl.ssl_aslListeners[0].sl_penListener, penOwner);
}

TEST(VibrationAttenuation, LocalNon3DAndThreeDChannelsWeighTheirFeelers) {
  // Each comparison with a NaN is false, so a range check can let one slip through to the result.
  // The three cases that use it expect 0 instead.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // In the first case without an owner both entity pointers are null and therefore equal, yet the
  // result must be 0: equal pointers alone do not make a feeler the owner's.
  const struct {
    const char *strCase;
    ULONG ulFlags;
    CEntity *penChannelOwner, *penFeeler;
    FLOAT fHotSpot, fFallOff, fDistance, fExpected;
  } acases[] = {
    {"not 3D, beside it", 0, penOwner, nullptr, 5, 15, 0, 1.0f},
    {"not 3D, far away", 0, penOwner, nullptr, 5, 15, 1e6f, 1.0f},
    {"local without an owner", VF_LOCAL, nullptr, nullptr, 5, 15, 0, 0.0f},
    {"local without an owner, feeler of an entity", VF_LOCAL, nullptr, penOwner, 5, 15, 0, 0.0f},
    {"local, felt by its owner", VF_LOCAL, penOwner, penOwner, 5, 15, 1e6f, 1.0f},
    {"local, another's feeler", VF_LOCAL, penOwner, penOther, 5, 15, 0, 0.0f},
    {"3D at the hot spot", VF_3D, penOwner, nullptr, 5, 15, 5, 1.0f},
    {"3D halfway", VF_3D, penOwner, nullptr, 5, 15, 10, 0.5f},
    {"3D at the fall-off", VF_3D, penOwner, nullptr, 5, 15, 15, 0.0f},
    {"3D beyond the fall-off", VF_3D, penOwner, nullptr, 5, 15, 100, 0.0f},
    {"fall-off at the hot spot, inside", VF_3D, penOwner, nullptr, 5, 5, 4, 1.0f},
    {"fall-off at the hot spot, beyond", VF_3D, penOwner, nullptr, 5, 5, 6, 0.0f},
    {"fall-off inside the hot spot, beyond", VF_3D, penOwner, nullptr, 5, 3, 6, 0.0f},
    {"hot spot not a number", VF_3D, penOwner, nullptr, fNaN, 15, 1, 0.0f},
    {"fall-off not a number", VF_3D, penOwner, nullptr, 5, fNaN, 6, 0.0f},
    {"placement not a number", VF_3D, penOwner, nullptr, 5, 15, fNaN, 0.0f},
  };
  for (const auto &c : acases) {
    CVibroChannel vc;
    // The fields are filled directly, since SetRange would correct the odd ranges that some cases
    // are about.
    vc.vc_ulFlags = c.ulFlags;
    vc.vc_penOwner = c.penChannelOwner;
    vc.vc_fHotSpot = c.fHotSpot;
    vc.vc_fFallOff = c.fFallOff;
    vc.vc_vPlacement = Vector3f(1, 2, 3);
    // The feeler is moved from the placement along x only, so fDistance is the exact distance: for
    // 10 it stands at x = 11, and the range 5 to 15 gives 0.5.
    const CVibroFeeler vf{1.0f, Vector3f(1 + c.fDistance, 2, 3), nullptr, c.penFeeler};
    EXPECT_FLOAT_EQ(vslChannelAttenuation(vf, vc), c.fExpected) << c.strCase;
  }
}

TEST_F(Vibration, TheGlobalStrengthIsClampedIntoItsRangeByTheNextUpdate) {
  const struct {
    FLOAT fSet, fAfter;
  } acases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.5f, 0.5f}, {std::numeric_limits<FLOAT>::quiet_NaN(), 0.0f}};
  for (const auto &c : acases) {
    vsl_fGlobalVibrationStrength = c.fSet;
    // No feeler is added, so the clamping must not depend on one. The NaN must end as 0, as it
    // would otherwise stay in the global and spoil later products.
    Update();
    EXPECT_EQ(vsl_fGlobalVibrationStrength, c.fAfter) << c.fSet;
  }
  vsl_fGlobalVibrationStrength = 1.0f;
}

TEST_F(Vibration, StrengthsThatAreNotFiniteGiveTheDevicesNothing) {
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity(), fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CVibroSource vs;
  ActivateSource(vs, penOwner);
  vs.Play(vb_pvfx, 0);
  // Either factor alone, the channel's strength or the feeler's, is enough to drop the entry. The
  // five updates take 5/60 s, well inside the effect's one second, so the lists are not empty
  // because the effect has ended.
  const struct {
    FLOAT fChannel, fFeeler;
  } acases[] = {{fInf, 1.0f}, {fNaN, 1.0f}, {1.0f, fInf}, {1.0f, fNaN}, {-fInf, 1.0f}};
  for (const auto &c : acases) {
    vs.SetStrength(c.fChannel);
    vb_pvsl->AddFeeler(CVibroFeeler{c.fFeeler, Vector3f(0, 0, 0), &vb_fd, nullptr});
    Update();
  }
  // The device keeps being told (an empty list) while its feeler is there.
  ASSERT_EQ(vb_fd.fd_aafStrengths.size(), std::size(acases));
  for (const std::vector<FLOAT> &af : vb_fd.fd_aafStrengths) EXPECT_TRUE(af.empty());
}

TEST_F(Vibration, EveryFeelerFeelsEveryChannelWithItsTimeAndLoopingAndFeelersGoAfterTheUpdate) {
  // What the device got, entry by entry.
  class CEntryDevice : public CNulInputDevice {
  public:
    std::vector<SActiveVibration> ed_aav;
    void SetVibration(const CStaticStackArray<SActiveVibration> &aav) override {
      // Only the latest update's entries are kept.
      ed_aav.clear();
      for (INDEX i = 0; i < aav.Count(); i++) ed_aav.push_back(aav[i]);
    }
  } ed;
  inpRegisterDevice(&ed);
  CVibroSource vsA, vsB;
  ActivateSource(vsA, penOwner);
  ActivateSource(vsB, penOwner);
  // A channel starts at the time of the list's last update, so the list needs one before A plays.
  // The update between the two Play calls puts B's start 1/60 s after A's.
  Update();
  vsA.Play(vb_pvfx, VF_LOOPING);
  vsB.SetStrength(0.5f);
  Update();
  vsB.Play(vb_pvfx, 0);
  // B does not loop and is now past the effect's one second, yet the list still hands it over with
  // its time; vibComputeMotorSpeeds is what leaves ended entries out.
  vb_tm += Time{TIM_ONESECOND};
  vb_pvsl->AddFeeler(CVibroFeeler{1.0f, Vector3f(0, 0, 0), &ed, nullptr});
  vb_pvsl->AddFeeler(CVibroFeeler{0.5f, Vector3f(0, 0, 0), &ed, nullptr});
  Update();
  // Feelers in order, each with the channels in order.
  ASSERT_EQ(ed.ed_aav.size(), 4u);
  // Feeler strength times channel strength: feeler 1 gives 1 and 0.5, feeler 0.5 gives 0.5 and
  // 0.25.
  const FLOAT afStrengths[] = {1.0f, 0.5f, 0.5f, 0.25f};
  const BOOL abLooping[] = {TRUE, FALSE, TRUE, FALSE};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(ed.ed_aav[i].av_fStrength, afStrengths[i]) << i;
    EXPECT_EQ(ed.ed_aav[i].av_bLooping, abLooping[i]) << i;
    // A started two updates and a second before, B one update and a second.
    EXPECT_NEAR(ed.ed_aav[i].av_fTime, i % 2 == 0 ? 1.0f + 2.0f / 60 : 1.0f + 1.0f / 60, 1e-4f) << i;
    EXPECT_EQ(ed.ed_aav[i].av_pvfx.Get(), vb_pvfx.Get());
  }
  EXPECT_EQ(vb_pvsl->vsl_avfFeelers.Count(), 0);
  EXPECT_EQ(vb_pvsl->vsl_abUpdated.Count(), inpGetDeviceCount());
  // The device is a local object, so it has to leave the registry before the test returns.
  inpUnregisterDevice(&ed);
  // One device fewer: the marks follow the device count.
  Update();
  EXPECT_EQ(vb_pvsl->vsl_abUpdated.Count(), inpGetDeviceCount());
}

TEST_F(Vibration, StoppingTheListStopsEveryDeviceAndForgetsTheFeelers) {
  Feel(Vector3f(0, 0, 0));
  // No update runs in between, so the stop comes from the list's Stop itself.
  vb_pvsl->Stop();
  EXPECT_EQ(vb_fd.fd_ctStops, 1);
  EXPECT_EQ(vb_pvsl->vsl_avfFeelers.Count(), 0);
}

TEST(MotorSpeeds, CurvesAreSampledScaledSummedAndClamped) {
  SVibTypesDeclared td;
  Ptr<CVibrationFX> pvfx = NewEffect(1.0f, 0.25f, 2.0f);
  Ptr<CVibrationFX> pvfxNoData = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  Ptr<CVibrationFX> pvfxEmpty = NewCurveEffect(nullptr, 0, nullptr, 0, 1.0f);
  CStaticStackArray<SActiveVibration> aav;
  ULONG ulLeft, ulRight;

  aav.Push(SActiveVibration{FALSE, 0.5f, 0.0f, pvfx});
  vibComputeMotorSpeeds(aav, ulLeft, ulRight);
  // Results are cut and not rounded: 0.5 * 1 * 65535 = 32767.5 gives 32767, and 0.5 * 0.25 * 65535
  // = 8191.875 gives 8191.
  EXPECT_EQ(ulLeft, 32767u);
  EXPECT_EQ(ulRight, 8191u);
  // A second full-strength entry on the same motors: clamped.
  aav.Push(SActiveVibration{FALSE, 1.0f, 1.0f, pvfx});
  vibComputeMotorSpeeds(aav, ulLeft, ulRight);
  // The sum is 0.5 + 1 = 1.5, held at the full 65535.
  EXPECT_EQ(ulLeft, 65535u);
  // Past its duration an entry ends unless it loops.
  aav.PopAll();
  aav.Push(SActiveVibration{FALSE, 1.0f, 2.5f, pvfx});
  vibComputeMotorSpeeds(aav, ulLeft, ulRight);
  EXPECT_EQ(ulLeft, 0u);
  // The same entry at the same 2.5 s counts in full again once it loops.
  aav[0].av_bLooping = TRUE;
  vibComputeMotorSpeeds(aav, ulLeft, ulRight);
  EXPECT_EQ(ulLeft, 65535u);
  // No game-pad data, an empty curve, no effect: nothing.
  aav.PopAll();
  aav.Push(SActiveVibration{FALSE, 1.0f, 0.0f, pvfxNoData});
  aav.Push(SActiveVibration{FALSE, 1.0f, 0.0f, pvfxEmpty});
  aav.Push(SActiveVibration{FALSE, 1.0f, 0.0f, nullptr});
  vibComputeMotorSpeeds(aav, ulLeft, ulRight);
  // The left speed was 65535 before this call, so the zeros show that both results are written
  // even when no entry contributes.
  EXPECT_EQ(ulLeft, 0u);
  EXPECT_EQ(ulRight, 0u);

  // The curves run over the normalised time: a ramp from 0 to 1 over a 2 s
  // effect is at a quarter after 0.5 s and full at the end.
  const Vector2f avRamp[] = {Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)};
  const Vector2f avFall[] = {Vector2f(0.0f, 1.0f), Vector2f(1.0f, 0.0f)};
  Ptr<CVibrationFX> pvfxRamp = NewCurveEffect(avRamp, 2, avFall, 2, 2.0f);
  aav.PopAll();
  aav.Push(SActiveVibration{FALSE, 1.0f, 0.5f, pvfxRamp});
  vibComputeMotorSpeeds(aav, ulLeft, ulRight);
  // 0.5 s of 2 s is 0.25 of the curve: the rising one gives 0.25 * 65535 = 16383.75, cut to 16383,
  // and the falling one 0.75 * 65535 = 49151.25, cut to 49151.
  EXPECT_EQ(ulLeft, 16383u);
  EXPECT_EQ(ulRight, 49151u);
  // A time equal to the duration still plays; an entry ends only when it is past it.
  aav[0].av_fTime = 2.0f;
  vibComputeMotorSpeeds(aav, ulLeft, ulRight);
  EXPECT_EQ(ulLeft, 65535u);
  EXPECT_EQ(ulRight, 0u);
}

TEST(PadVibration, TwoFullVibrationsReachTheRumbleAsTheMaximumAndStopIsSentOnce) {
  SVirtualPad vp;
  if (!vp.Attach()) GTEST_SKIP() << "SDL makes no virtual controllers here: " << SDL_GetError();
  CGamepadInputDevice gpd(0);
  inpRegisterDevice(&gpd);
  ASSERT_TRUE(gpd.IsConnected());
  CVibroSyncList *pvsl = new (nullptr) CVibroSyncList;
  wldSetCurrentSyncLists(nullptr, pvsl);
  Ptr<CVibrationFX> pvfx = NewEffect(1.0f, 0.0f, 1.0f);
  CVibroSource vs1, vs2;
  ActivateSource(vs1, penOwner);
  ActivateSource(vs2, penOwner);
  vs1.Play(pvfx, VF_LOOPING);
  vs2.Play(pvfx, VF_LOOPING);
  Time tm = timGetRealTime();
  pvsl->AddFeeler(CVibroFeeler{1.0f, Vector3f(0, 0, 0), &gpd, nullptr});
  // Both effects drive the low motor at full strength, so their sum of 2 is held at 65535. Their
  // high curves are 0.
  pvsl->Update(tm);
  EXPECT_EQ(vp.vp_uwLow, 65535);
  EXPECT_EQ(vp.vp_uwHigh, 0);
  // Counted after the first rumble. The updates below have no feeler and the same time, so the one
  // further rumble comes from the feeler's absence and not from an effect that ran out.
  const int ctRumbles = vp.vp_ctRumbles;
  pvsl->Update(tm);
  pvsl->Update(tm);
  // One stop (zeros), then nothing.
  EXPECT_EQ(vp.vp_ctRumbles, ctRumbles + 1);
  EXPECT_EQ(vp.vp_uwLow, 0);
  wldSetCurrentSyncLists(nullptr, nullptr);
  // Both sources are still alive and looping here, so their channels must cope with the list going
  // first.
  DeleteList(pvsl);
  inpUnregisterDevice(&gpd);
  vp.Detach();
  gpsUpdate();
}

// An effect file as the metadata writer makes it, read back through the
// stock and played on a virtual pad.
class VibrationFile : public testing::Test {
protected:
  SVibTypesDeclared vf_td;
  SVirtualPad vf_vp;
  CTempFolder vf_tf{"VimoVfx."};
  // Read while the fixture is built, before SetUp changes the root, so TearDown can put the old
  // one back. TearDown also runs when SetUp skips.
  CString vf_strOldRoot = filGetRootFolder();
  void SetUp(void) override {
    ASSERT_TRUE(vf_tf.IsValid());
    // The slash ends the folder part, so that relative names such as Content/Rumble.vfx land
    // inside the temporary folder.
    filSetRootFolder((vf_tf.tf_strPath + "/").c_str());
    resRegisterCoreFileTypes();
    if (!vf_vp.Attach()) GTEST_SKIP() << "SDL makes no virtual controllers here: " << SDL_GetError();
  }
  void TearDown(void) override {
    vf_vp.Detach();
    gpsUpdate();
    // Loaded resources are freed while their file types are still registered and the root is still
    // the temporary folder.
    resFreeAllStock();
    resUnregisterCoreFileTypes();
    filSetRootFolder(vf_strOldRoot);
  }
};

TEST_F(VibrationFile, EffectFileLoadsThroughTheStockAndDrivesThePadsMotors) {
  {
    CResourceFile *prf = memNewTypedObject<CResourceFile>(mdTypeOf<CResourceFile>());
    const Vector2f vLow(0, 1.0f), vHigh(0, 0.25f);
    prf->AssignResourceID(NewCurveEffect(&vLow, 1, &vHigh, 1, 2.0f), -1);
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, "Content/Rumble.vfx", "w");
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
    strm.Close();
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    // The written objects are gone before the load, so the effect obtained below has to come from
    // the file.
    obDeleteObject(prf);
  }
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CVibrationFX>(), 0, TRUE, TRUE, 0, "Content/Rumble.vfx", "");
  // The cast gives null for a failed load as well as for a resource of another kind, and the next
  // line catches both.
  CVibrationFX *pvfx = dynamic_cast<CVibrationFX *>(pres.Get());
  ASSERT_NE(pvfx, nullptr);
  const CGamepadVibrationData *pgvd = pvfx->GetGamepadData();
  ASSERT_NE(pgvd, nullptr);
  EXPECT_EQ(pgvd->gvd_fDuration, 2.0f);

  CGamepadInputDevice gpd(0);
  gpd.Start();
  ASSERT_TRUE(gpd.IsConnected());
  CStaticStackArray<SActiveVibration> aav;
  aav.Push(SActiveVibration{FALSE, 1.0f, 0.5f, pvfx});
  gpd.SetVibration(aav);
  EXPECT_EQ(vf_vp.vp_uwLow, 65535);
  // 0.25 * 65535 = 16383.75 is cut to 16383, so the high curve came through the file unchanged.
  EXPECT_EQ(vf_vp.vp_uwHigh, 16383);
  aav.Clear();
  gpd.StopAllVibrations();
  EXPECT_EQ(vf_vp.vp_uwLow, 0);
}

}  // namespace
