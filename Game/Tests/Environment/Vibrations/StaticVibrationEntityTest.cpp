// The static vibration in a world: its settings brought into their limits,
// its source and editor marker, Autoplay and the script commands, the debug
// drawing of its range, values it cannot use and hanging on a parent's part.

#include "Game/Environment/Vibrations/StaticVibrationEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/SyncLists.h"
#include <cmath>
#include <limits>

namespace {

// Drives a static vibration entity and checks its channel, its editor marker and its place in the
// world's vibration list. A test fills in properties, Place creates the entity from them, and Felt
// then tells whether its channel is really playing. The list's service has to run before the base
// fixture makes the world and may stop only after that world is gone, which fixes the order in
// SetUp and TearDown. One effect, made anew for each test, is shared by the vibrations a test
// places.
class StaticVibration : public EntityCommandsFixture {
protected:
  CEntityClass *sv_pecVibration = nullptr;
  Ptr<CVibrationFX> sv_pvfx;

  void SetUp(void) override {
    // The vibration's types are the input module's, its list among them:
    // declared and registered by the list's service before the world is
    // made, the world has a vibration list.
    mdDeclareModuleBlocks("Input");
    vibStartVibroSyncListService();
    EntityCommandsFixture::SetUp();
    sv_pecVibration = RegisterClass("CStaticVibrationEntity", "CStaticVibrationProperties", 0x19003);
    sv_pvfx = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    // The fixture gives up its own reference to the effect before the world is torn down.
    sv_pvfx = nullptr;
    EntityCommandsFixture::TearDown();
    // Last, as the counterpart of the start in SetUp: the world's list is still needed while the
    // base fixture takes the world down.
    vibStopVibroSyncListService();
  }

  // Properties with the test's effect at (1, 2, 3).
  CStaticVibrationProperties *NewProperties(void) {
    CStaticVibrationProperties *psvp =
      static_cast<CStaticVibrationProperties *>(sv_pecVibration->CreateProperties());
    psvp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    // Tests that need a vibration without an effect must clear this again before Place.
    psvp->ep_pvfxEffect = sv_pvfx;
    return psvp;
  }
  static CStaticVibrationEntity *Place(CStaticVibrationProperties *psvp) {
    // Calls the base class's version directly, past any override; the entity it made is then read
    // from ep_penEntity.
    psvp->CEntityProperties::CreateEntity();
    CStaticVibrationEntity *pen = dynamic_cast<CStaticVibrationEntity *>(psvp->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // Whether the channel plays in the world's list, and with which flags.
  static BOOL Felt(CStaticVibrationEntity *pen) {
    // The list may be missing, so it is checked before use. Being in the list is not enough
    // either: a channel with no effect playing does not count as felt.
    CVibroSyncList *pvsl = wldGetVibroSyncList();
    return pvsl != nullptr && pvsl->vsl_cvcChannels.Contains(pen->GetChannel()) &&
           pen->GetChannel()->vc_pvfxPlaying.Get() != nullptr;
  }
};

}  // namespace

TEST_F(StaticVibration, PropertiesStartWithTheirDefaults) {
  CStaticVibrationProperties *psvp =
    static_cast<CStaticVibrationProperties *>(sv_pecVibration->CreateProperties());
  EXPECT_EQ(psvp->ep_pvfxEffect.Get(), nullptr);
  // Neither looping nor Autoplay is on by default, so a vibration placed with plain defaults stays
  // still until it is told to play.
  EXPECT_EQ(psvp->ep_ulVibroFlags, VF_3D);
  EXPECT_EQ(psvp->ep_fStrength, 1.0f);
  EXPECT_EQ(psvp->ep_fHotSpot, 5.0f);
  EXPECT_EQ(psvp->ep_fFallOff, 10.0f);
  EXPECT_FALSE(psvp->ep_bAutoPlay);
  EXPECT_TRUE(psvp->ep_idParentPart.IsEmpty());
  EXPECT_EQ(psvp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(StaticVibration, InitialisationClampsTheSettingsAndSetsUpTheSourceAndTheMarker) {
  CStaticVibrationProperties *psvp = NewProperties();
  psvp->ep_fStrength = 1.5f;
  psvp->ep_fHotSpot = 5.0f;
  psvp->ep_fFallOff = 3.0f;
  CStaticVibrationEntity *pen = Place(psvp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(psvp->ep_fStrength, 1.0f);
  // The fall-off of 3 lies inside the hot spot of 5 and is raised to it. The strength of 1.5 is
  // cut to 1.
  EXPECT_EQ(psvp->ep_fFallOff, 5.0f);
  const CVibroChannel &vc = *pen->GetChannel();
  EXPECT_EQ(vc.vc_fStrength, 1.0f);
  EXPECT_EQ(vc.vc_fHotSpot, 5.0f);
  // The channel gets a little more than the properties: with both ranges at 5 its fall-off is
  // 5.01, so the two do not coincide there. A fall-off already well outside the hot spot is passed
  // on unchanged.
  EXPECT_NEAR(vc.vc_fFallOff, 5.01f, 1e-5f);
  EXPECT_EQ(vc.vc_vPlacement, Vector3f(1, 2, 3));
  EXPECT_EQ(vc.vc_penOwner, pen);
  EXPECT_EQ(pen->en_hvs->GetOwner(), pen);
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  // Not Autoplay: nothing plays.
  EXPECT_FALSE(Felt(pen));
  // A negative hot spot is none.
  CStaticVibrationProperties *psvpNegative = NewProperties();
  psvpNegative->ep_fStrength = -1.0f;
  psvpNegative->ep_fHotSpot = -2.0f;
  psvpNegative->ep_fFallOff = -4.0f;
  // The result is not needed, because the limited values are written back into the properties. The
  // hot spot goes from -2 to 0, and the fall-off from -4 to the same 0.
  Place(psvpNegative);
  EXPECT_EQ(psvpNegative->ep_fStrength, 0.0f);
  EXPECT_EQ(psvpNegative->ep_fHotSpot, 0.0f);
  EXPECT_EQ(psvpNegative->ep_fFallOff, 0.0f);

  // The marker: a ball below the source with a plate on either side.
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, (INDEX)PRT_SPHERE);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.6f, 0.6f, 0.6f));
  EXPECT_EQ(pre->re_colColor, 0xFFFF3FFFUL);
  EXPECT_EQ(pre->GetOwner(), pen);
  // The marker is a child of the source, so it moves along with it.
  EXPECT_EQ(pre->as_pasParent, pen->en_hvs.Get());
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  std::vector<FLOAT> afZ;
  for (CAspect *pas = pre->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    auto *prePlate = dynamic_cast<CEditorPrimitiveRenderable *>(pas);
    ASSERT_NE(prePlate, nullptr);
    EXPECT_EQ(prePlate->re_pdPrimitive.pd_prtType, (INDEX)PRT_BOX);
    EXPECT_EQ(prePlate->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.1f));
    EXPECT_EQ(prePlate->re_colColor, 0xFF0000FFUL);
    EXPECT_EQ(prePlate->GetRelativePlacement().q, Quaternion::Identity());
    afZ.push_back(prePlate->GetRelativePlacement().v.z);
  }
  // Sorted so that the order of the plates among their siblings does not matter. Comparing whole
  // vectors also checks that there are exactly two, at -0.2 and 0.2.
  std::sort(afZ.begin(), afZ.end());
  EXPECT_EQ(afZ, (std::vector<FLOAT>{-0.2f, 0.2f}));

  // Moving the entity moves the source and its channel.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(7, 0, 0)));
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(7, 0, 0));
  // vc refers to the entity's own channel, so this reads the position after the move and not a
  // copy from before.
  EXPECT_EQ(vc.vc_vPlacement, Vector3f(7, 0, 0));
}

TEST_F(StaticVibration, AutoplayPlaysAtOnceAndAtBootAndScriptsPlayAndStopIt) {
  CStaticVibrationProperties *psvp = NewProperties();
  psvp->ep_bAutoPlay = TRUE;
  psvp->ep_ulVibroFlags = VF_LOOPING | VF_3D;
  CStaticVibrationEntity *pen = Place(psvp);
  ASSERT_NE(pen, nullptr);
  const CVibroChannel &vc = *pen->GetChannel();
  EXPECT_TRUE(Felt(pen));
  EXPECT_EQ(vc.vc_pvfxPlaying.Get(), sv_pvfx.Get());
  EXPECT_EQ(vc.vc_ulFlags, VF_LOOPING | VF_3D);
  // Autoplay refuses nothing: a play once replaces the loop.
  pen->PlayOnce();
  EXPECT_EQ(vc.vc_ulFlags, VF_3D);
  EXPECT_TRUE(Felt(pen));
  pen->Stop();
  EXPECT_FALSE(Felt(pen));
  // Stopped, it plays again in the world's list.
  pen->PlayLooping();
  EXPECT_TRUE(Felt(pen));
  EXPECT_EQ(vc.vc_ulFlags, VF_LOOPING | VF_3D);
  // Shutting down silences the vibration, so the boot after it has to start it anew from Autoplay,
  // with the flags of the properties.
  pen->OnShutDown();
  EXPECT_FALSE(Felt(pen));
  pen->OnBoot();
  EXPECT_TRUE(Felt(pen));
  EXPECT_EQ(vc.vc_ulFlags, VF_LOOPING | VF_3D);

  // Without an effect, Autoplay does nothing at initialisation or boot;
  // only a script's play trips the guard.
  CLogLines ll(LL_ERROR);
  CStaticVibrationProperties *psvpNone = NewProperties();
  psvpNone->ep_pvfxEffect = nullptr;
  psvpNone->ep_bAutoPlay = TRUE;
  CStaticVibrationEntity *penNone = Place(psvpNone);
  ASSERT_NE(penNone, nullptr);
  penNone->OnBoot();
  EXPECT_FALSE(Felt(penNone));
  EXPECT_TRUE(ll.Lines().empty());
  pen->Delete();
}

TEST_F(StaticVibration, TheRangeIsDrawnAsTwoTranslucentSpheresAtTheSource) {
  CCurrentDevice cd;
  CStaticVibrationProperties *psvp = NewProperties();
  psvp->ep_fHotSpot = 2.0f;
  psvp->ep_fFallOff = 6.0f;
  CStaticVibrationEntity *pen = Place(psvp);
  ASSERT_NE(pen, nullptr);
  // Needs the recording device made above to be current, as the draws and blend states are read
  // back from it.
  pen->RenderDebugTranslucent3D();
  EXPECT_TRUE(cd->gd_bAlphaBlend);
  EXPECT_EQ(cd->gd_gbBlendSrc, GFX_SRC_ALPHA);
  EXPECT_EQ(cd->gd_gbBlendDst, GFX_INV_SRC_ALPHA);
  // At least one draw for each of the two spheres, the hot spot and the fall-off.
  EXPECT_GE(cd->rd_ardDraws.size(), 2u);
  EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(1, 2, 3));
  pen->Delete();
}

TEST_F(StaticVibration, ValuesReadThatCannotBeUsedTakeTheirDefaultsBeforeTheLimits) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CStaticVibrationProperties *psvp = NewProperties();
  psvp->ep_fStrength = fNaN;
  psvp->ep_fHotSpot = std::numeric_limits<FLOAT>::infinity();
  // A NaN with its sign turned is still no number and must take the default like any other.
  psvp->ep_fFallOff = -fNaN;
  // Runs before Place, so the defaults are in when the limits are applied. The infinite hot spot
  // thus becomes 5, and the fall-off of 10 needs no raising.
  psvp->mdPostRead();
  CStaticVibrationEntity *pen = Place(psvp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(psvp->ep_fStrength, 1.0f);
  EXPECT_EQ(psvp->ep_fHotSpot, 5.0f);
  EXPECT_EQ(psvp->ep_fFallOff, 10.0f);
  EXPECT_EQ(pen->GetChannel()->vc_fFallOff, 10.0f);
  pen->Delete();
}

TEST_F(StaticVibration, TheSourceAndItsMarkerHangOnTheParentsPartAndComeBackFromASavedGame) {
  SHandModel hm;
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));

  CStaticVibrationProperties *psvp = NewProperties();
  psvp->ep_idParentPart = IDENT("Hand");
  psvp->ep_pepParent = hm.hm_psmp;
  psvp->ep_bAutoPlay = TRUE;
  wldRegisterEntityProperties(psvp, FALSE);
  CStaticVibrationEntity *pen = Place(psvp);
  ASSERT_NE(pen, nullptr);
  // Finds the parent's entity through its properties and hangs source and marker on the part named
  // "Hand".
  pen->OnUpdateProperties(psvp);
  EXPECT_EQ(pen->en_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(pen->en_hvs->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(pen->en_hre->as_pasParent, hm.hm_pasPart);
  // Taken off on purpose, so that only the boot can have put it back.
  pen->en_hvs->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pen->en_hvs->as_pasParent, hm.hm_pasPart);

  // What a saved game leaves of it: neither source nor marker.
  pen->en_hre->DeleteSubtree();
  // The handle is cleared along with the deletion, so that the restore finds neither marker nor
  // source and has to make both.
  pen->en_hre = nullptr;
  pen->en_hvs->DeleteSubtree();
  pen->en_hvs = nullptr;
  pen->OnAfterRestore();
  ASSERT_NE(pen->en_hvs.Get(), nullptr);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_hvs->as_pasParent, hm.hm_pasPart);
  // Autoplay starts again as part of the restore; no boot is needed in between.
  EXPECT_TRUE(Felt(pen));
  pen->Delete();
  wldRemoveEntityProperties(psvp);
  // The link to the parent's properties is dropped before the parent itself is deleted. The
  // vibration has already gone, as its source hung on the parent's part.
  psvp->ep_pepParent = nullptr;
  hm.hm_pen->Delete();
}
