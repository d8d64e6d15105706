// The movie player in a world: which settings make a channel, Autoplay and
// the script commands, boot and shut-down, a player without a current world,
// its editor marker, and a movie filling its texture through the world's
// movie sync list.

#include "Game/Environment/Movies/MoviePlayerEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Graphics/Tests/Movies/MoviePlaybackRig.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <memory>
#include <vector>

namespace {

class MoviePlayer : public EntityCommandsFixture {
protected:
  std::unique_ptr<CMoviePlaybackRig> mp_pmpr;
  CString mp_strUserDataBefore;
  CEntityClass *mp_pecPlayer = nullptr;
  CResourceFile *mp_prfMovie = nullptr;
  Ptr<CBaseMovie> mp_pbm;
  Ptr<CMovieTexture> mp_ptx;
  Ptr<CMovieSound> mp_pms;
  std::vector<CMoviePlayerEntity *> mp_apenPlaced;
  Ptr<CWorld> mp_pwoKept;  // the fixture's world while it is not current

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // The rig brings the codec, a device that counts uploads and the
    // signing key movies are read with (in a user data folder of its own).
    mp_strUserDataBefore = filGetUserDataFolder();
    mp_pmpr = std::make_unique<CMoviePlaybackRig>();
    mdDeclareModuleBlocks("CodecVideo_Theora");
    StepTo(timFromTicks(100, 1));
    mp_pecPlayer = RegisterClass("CMoviePlayerEntity", "CMoviePlayerProperties", 0x18013);
    const std::string strFile = CMoviePlaybackRig::WriteMovie("Player.ogv", MakeTestMovie(SMovieRecipe()));
    mp_prfMovie = new (mdTypeOf<CResourceFile>()) CResourceFile;
    mp_prfMovie->SetName(strFile.c_str());
    CTheoraMovie *pbm = new (mdTypeOf<CTheoraMovie>()) CTheoraMovie;
    mp_prfMovie->AssignResourceID(pbm, -1);
    mp_pbm = pbm;
    mp_ptx = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
    mp_pms = new (mdTypeOf<CMovieSound>()) CMovieSound;
  }
  void TearDown(void) override {
    if (wldGetCurrentWorld() != ecf_pwo) wldSetCurrentWorld(ecf_pwo, FALSE);
    mp_pwoKept = nullptr;
    for (CMoviePlayerEntity *pen : mp_apenPlaced) pen->Delete();
    mp_apenPlaced.clear();
    mp_pbm = nullptr;
    mp_ptx = nullptr;
    mp_pms = nullptr;
    mp_pmpr.reset();
    filSetUserDataFolder(mp_strUserDataBefore);
    dbgRearmCodeGuardSites();
    // The placed properties hold the movie: the world goes before its file.
    EntityCommandsFixture::TearDown();
    obDeleteObject(mp_prfMovie);
  }

  // Properties at (1, 2, 3) with the test's movie and texture.
  CMoviePlayerProperties *NewProperties(BOOL bAutoPlay = TRUE) {
    CMoviePlayerProperties *pmpp = static_cast<CMoviePlayerProperties *>(mp_pecPlayer->CreateProperties());
    pmpp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    pmpp->ep_pbmSource = mp_pbm;
    pmpp->ep_ptxTarget = mp_ptx;
    pmpp->ep_bAutoPlay = bAutoPlay;
    return pmpp;
  }
  // Made and booted, as a level's entities are before the world runs. They
  // are made at time 0: the boot opens the movie at the world's time.
  CMoviePlayerEntity *Place(CMoviePlayerProperties *pmpp) {
    pmpp->CEntityProperties::CreateEntity();
    CMoviePlayerEntity *pen = dynamic_cast<CMoviePlayerEntity *>(pmpp->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    if (pen == nullptr) return nullptr;
    mp_apenPlaced.push_back(pen);
    pen->OnBoot();
    return pen;
  }
  void Delete(CMoviePlayerEntity *pen) {
    std::erase(mp_apenPlaced, pen);
    pen->Delete();
  }
  CMovieSyncList &WorldList(void) const { return *ecf_pwo->wo_pmslMovieList; }
  static ULONG Flags(CMoviePlayerEntity *pen) { return pen->en_pmcMovieChannel->mc_pmcImp->mci_ulFlags; }
  // A frame: the clock moves on and the render step updates the lists.
  void Frame(FLOAT fSeconds) {
    StepTo(Now() + timFromTicks((SQUAD)((DOUBLE)fSeconds * 1000000.0), 1000000));
    wldUpdateSyncLists(tim_tmCurrentTime);
  }
};

}  // namespace

TEST_F(MoviePlayer, AutoplayPlaysInTheWorldsListAndTheMarkerStandsAtThePlacement) {
  CMoviePlayerProperties *pmppDefault = static_cast<CMoviePlayerProperties *>(mp_pecPlayer->CreateProperties());
  EXPECT_TRUE(pmppDefault->ep_bAutoPlay);
  EXPECT_EQ(pmppDefault->ep_pbmSource.Get(), nullptr);

  CMoviePlayerProperties *pmpp = NewProperties();
  pmpp->ep_qvPlacement.q = mthAxisAngleToQuaternion(0, 1, 0, 0.5f);
  CMoviePlayerEntity *pen = Place(pmpp);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pmcMovieChannel, nullptr);
  const CMovieChannelImp &mci = *pen->en_pmcMovieChannel->mc_pmcImp;
  EXPECT_EQ(mci.mci_ulFlags, ULONG(MCF_PLAYING | MCF_STREAMING));
  EXPECT_EQ(mci.mci_hmslList.Get(), &WorldList());
  EXPECT_EQ(mci.mci_pbmSource.Get(), mp_pbm.Get());
  EXPECT_EQ(mci.mci_ptxTarget.Get(), mp_ptx.Get());
  EXPECT_EQ(mci.mci_pmsTarget.Get(), nullptr);
  ASSERT_EQ(WorldList().msl_cmcMovies.Count(), 1);
  EXPECT_EQ(WorldList().msl_cmcMovies[0], pen->en_pmcMovieChannel);
  EXPECT_TRUE(pen->IsPlaying());
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  const QuatVect qvPlaced = pmpp->GetAbsolutePlacement();
  EXPECT_EQ(pen->CEntity::GetPlacement().v, qvPlaced.v);
  EXPECT_EQ(pen->CEntity::GetPlacement().q, qvPlaced.q);

  // A red box with a red cone behind it, turned along the z axis.
  CEditorPrimitiveRenderable *preBox = pen->en_hre.Get();
  ASSERT_NE(preBox, nullptr);
  EXPECT_EQ(preBox->re_pdPrimitive.pd_prtType, (INDEX)PRT_BOX);
  EXPECT_EQ(preBox->re_pdPrimitive.GetSize(), Vector3f(0.3f, 0.3f, 0.3f));
  EXPECT_EQ(preBox->re_colColor, 0xFFFF0000UL);
  EXPECT_EQ(preBox->GetOwner(), pen);
  EXPECT_EQ(preBox->GetAbsolutePlacement().v, qvPlaced.v);
  auto *preCone = dynamic_cast<CEditorPrimitiveRenderable *>(preBox->as_pasFirstChild);
  ASSERT_NE(preCone, nullptr);
  EXPECT_EQ(preCone->as_pasNextSibling, nullptr);
  EXPECT_EQ(preCone->re_pdPrimitive.pd_prtType, (INDEX)PRT_CONE);
  EXPECT_EQ(preCone->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(preCone->re_colColor, 0xFFFF0000UL);
  EXPECT_EQ(preCone->GetOwner(), pen);
  const QuatVect qvCone = preCone->GetRelativePlacement();
  EXPECT_EQ(qvCone.v, Vector3f(0.0f, 0.0f, -0.3f));
  const Vector3f vConeAxis = mthQuaternionToMatrix(qvCone.q) * Vector3f(0, 1, 0);
  EXPECT_NEAR(vConeAxis.z, 1.0f, 1e-5f);

  // Deleting it takes the channel out of the list and the marker away.
  Delete(pen);
  EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 0);
}

TEST_F(MoviePlayer, AChannelNeedsTheMovieAndATargetElseTheCommandsDoNothing) {
  struct SCase {
    BOOL c_bMovie, c_bTexture, c_bSound, c_bChannel;
  };
  const SCase acs[] = {
    {TRUE, TRUE, FALSE, TRUE},
    {TRUE, FALSE, TRUE, TRUE},
    {TRUE, TRUE, TRUE, TRUE},
    {TRUE, FALSE, FALSE, FALSE},
    {FALSE, TRUE, TRUE, FALSE},
  };
  for (const SCase &c : acs) {
    SCOPED_TRACE(testing::Message() << "movie " << c.c_bMovie << " texture " << c.c_bTexture << " sound "
                                    << c.c_bSound);
    CMoviePlayerProperties *pmpp = NewProperties(FALSE);
    if (!c.c_bMovie) pmpp->ep_pbmSource = nullptr;
    if (!c.c_bTexture) pmpp->ep_ptxTarget = nullptr;
    if (c.c_bSound) pmpp->ep_pmsTarget = mp_pms;
    CMoviePlayerEntity *pen = Place(pmpp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_pmcMovieChannel != nullptr, c.c_bChannel);
    EXPECT_NE(pen->en_hre.Get(), nullptr);
    if (!c.c_bChannel) {
      const INDEX ctGuards = dbgGetCodeGuardReportCount();
      pen->PlayOnce();
      pen->Pause();
      pen->Stop();
      pen->Restart();
      pen->OnBoot();
      EXPECT_EQ(pen->en_pmcMovieChannel, nullptr);
      EXPECT_FALSE(pen->IsPlaying());
      EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
    }
    Delete(pen);
    EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 0);
  }
}

TEST_F(MoviePlayer, WithoutAutoplayScriptsStartPauseStopAndRestartIt) {
  CMoviePlayerEntity *pen = Place(NewProperties(FALSE));
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pmcMovieChannel, nullptr);
  EXPECT_EQ(Flags(pen), ULONG(MCF_STREAMING));
  EXPECT_FALSE(pen->IsPlaying());
  // Pause and Stop need a playing channel.
  pen->Pause();
  pen->Stop();
  EXPECT_EQ(Flags(pen), ULONG(MCF_STREAMING));
  EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 0);

  pen->PlayOnce();
  EXPECT_TRUE(pen->IsPlaying());
  EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 1);
  // Stopped, a movie that was not paused plays again.
  pen->Stop();
  EXPECT_FALSE(pen->IsPlaying());
  EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 0);
  pen->PlayOnce();
  EXPECT_TRUE(pen->IsPlaying());
  // Paused, a play leaves it paused and in the list once.
  pen->Pause();
  pen->PlayOnce();
  EXPECT_EQ(Flags(pen), ULONG(MCF_PLAYING | MCF_PAUSED | MCF_STREAMING));
  EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 1);

  // Restart builds a new channel from the set-up state and plays it.
  pen->Restart();
  ASSERT_NE(pen->en_pmcMovieChannel, nullptr);
  EXPECT_EQ(Flags(pen), ULONG(MCF_PLAYING | MCF_STREAMING));
  ASSERT_EQ(WorldList().msl_cmcMovies.Count(), 1);
  EXPECT_EQ(WorldList().msl_cmcMovies[0], pen->en_pmcMovieChannel);
  // Restarting a stopped player plays it too, Autoplay or not.
  pen->Stop();
  pen->Restart();
  EXPECT_TRUE(pen->IsPlaying());
  EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 1);
}

TEST_F(MoviePlayer, ShutDownDropsTheChannelAndBootOrARestoredGameMakesItAgain) {
  struct SCase {
    BOOL c_bAutoPlay;
    ULONG c_ulFlags;
  };
  for (const SCase &c : {SCase{TRUE, MCF_PLAYING | MCF_STREAMING}, SCase{FALSE, MCF_STREAMING}}) {
    SCOPED_TRACE(c.c_bAutoPlay);
    CMoviePlayerEntity *pen = Place(NewProperties(c.c_bAutoPlay));
    ASSERT_NE(pen, nullptr);
    pen->PlayOnce();
    pen->OnShutDown();
    EXPECT_EQ(pen->en_pmcMovieChannel, nullptr);
    EXPECT_FALSE(pen->IsPlaying());
    EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 0);
    pen->OnBoot();
    ASSERT_NE(pen->en_pmcMovieChannel, nullptr);
    EXPECT_EQ(Flags(pen), c.c_ulFlags);
    EXPECT_EQ(WorldList().msl_cmcMovies.Count(), c.c_bAutoPlay ? 1 : 0);

    // What a saved game leaves of it: neither channel nor marker.
    pen->DeleteChannel();
    pen->DeleteMarker();
    pen->OnAfterRestore();
    ASSERT_NE(pen->en_pmcMovieChannel, nullptr);
    EXPECT_EQ(Flags(pen), c.c_ulFlags);
    ASSERT_NE(pen->en_hre.Get(), nullptr);
    EXPECT_EQ(pen->en_hre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
    Delete(pen);
    EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 0);
  }
}

TEST_F(MoviePlayer, WithoutACurrentWorldTheChannelIsMadeUnboundAndPlaysNothing) {
  dbgRearmCodeGuardSites();
  mp_pwoKept = ecf_pwo;
  wldSetCurrentWorld(nullptr, FALSE);
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  CMoviePlayerProperties *pmpp = NewProperties(FALSE);
  pmpp->CEntityProperties::CreateEntity();
  CMoviePlayerEntity *pen = dynamic_cast<CMoviePlayerEntity *>(pmpp->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  mp_apenPlaced.push_back(pen);
  ASSERT_NE(pen->en_pmcMovieChannel, nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  const CMovieChannelImp &mci = *pen->en_pmcMovieChannel->mc_pmcImp;
  EXPECT_EQ(mci.mci_hmslList.Get(), nullptr);
  EXPECT_EQ(mci.mci_pbmSource.Get(), nullptr);
  EXPECT_EQ(mci.mci_pmfFeeder, nullptr);
  // A play reports once more and does nothing.
  pen->PlayOnce();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 2);
  EXPECT_FALSE(pen->IsPlaying());
  wldSetCurrentWorld(ecf_pwo, FALSE);
  EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 0);
}

TEST_F(MoviePlayer, AnAutoplayMovieFillsItsTextureThroughTheWorldsListUntilItEnds) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  CMoviePlayerEntity *pen = Place(NewProperties());
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(mp_ptx->GetGfxTexture(), 0) << "nothing is due at once";
  Frame(0.05f);
  EXPECT_EQ(mp_ptx->GetWidth(), 64);
  EXPECT_EQ(mp_ptx->GetHeight(), 48);
  const INDEX hFirst = mp_ptx->GetGfxTexture();
  EXPECT_NE(hFirst, 0);
  EXPECT_EQ(mp_pmpr->mpr_muc.muc_ctUploads, 1);
  Frame(0.1f);
  EXPECT_EQ(mp_pmpr->mpr_muc.muc_ctUploads, 2);
  EXPECT_NE(mp_ptx->GetGfxTexture(), hFirst);

  // Paused, the picture holds.
  pen->Pause();
  const INDEX hPaused = mp_ptx->GetGfxTexture();
  Frame(0.2f);
  EXPECT_EQ(mp_ptx->GetGfxTexture(), hPaused);
  EXPECT_EQ(mp_pmpr->mpr_muc.muc_ctUploads, 2);

  // Restarted, it plays from the start to its end and leaves the list.
  pen->Restart();
  for (INDEX i = 0; i < 12 && pen->IsPlaying(); i++) Frame(0.1f);
  EXPECT_FALSE(pen->IsPlaying());
  EXPECT_EQ(WorldList().msl_cmcMovies.Count(), 0);
  EXPECT_GE(mp_pmpr->mpr_muc.muc_ctUploads, 2 + 9);
  // Played again once it ended, it starts on the same playback and ends.
  pen->PlayOnce();
  EXPECT_FALSE(pen->IsPlaying());
  EXPECT_TRUE(ll.Lines().empty());
}
