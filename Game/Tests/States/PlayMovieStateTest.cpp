// Full-screen movies: the movie player's start and stop, the play-movie
// state over a movie the test encodes, its skip and fade, the movie volume,
// the menu it covers and the demo idle timer.
#include "Game/Instance/DemoContext.h"
#include "Game/Instance/JorrMoviePlayer.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/States/MenuState.h"
#include "Game/States/PlayMovieState.h"
#include "Game/States/AppStates.h"
#include "Game/States/EndSequence.h"
#include "Game/States/MovieSubtitleTrack.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Engine/Graphics/Tests/Movies/MoviePlaybackRig.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>

namespace {

// A state that stays, standing for the menu a movie is pushed over.
class CCoveredState : public CJorrState {
public:
  // Pushing a movie over this state must raise the suspend count by one. Its return must raise the
  // activate count again without a new state being made.
  INDEX cs_ctActivated = 0, cs_ctSuspended = 0;
  void Activate(void) override { cs_ctActivated++; }
  void Suspend(void) override { cs_ctSuspended++; }
};

// Fixture that writes a short movie to disk and gives a project instance a real movie player.
// Tests then drive the state queue by hand through Frames, on a fake clock, so the times in them
// are exact sums of the steps they ask for.
class PlayMovieState : public fid::CInputFixture {
protected:
  // Held by pointer because it has to be made after the user data folder is read and destroyed
  // before that folder is put back.
  std::unique_ptr<CMoviePlaybackRig> pm_pmpr;
  CMenuFramework pm_mf;
  CProjectInstance *pm_ppi = nullptr;
  // The movie volume is a global that the fade changes, so it is saved here and restored for the
  // tests that follow.
  FLOAT pm_fVolumeBefore = 0.0f;
  std::string pm_strMovie;
  CString pm_strUserDataBefore;

  void SetUp(void) override {
    fid::CInputFixture::SetUp();
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // The rig's signing keys live in a user data folder of their own.
    pm_strUserDataBefore = filGetUserDataFolder();
    // The folder must be read before this line, since the rig brings its own. Reading it
    // afterwards would restore the wrong one in TearDown.
    pm_pmpr = std::make_unique<CMoviePlaybackRig>();
    mdDeclareModuleBlocks("CodecVideo_Theora");
    menSetFramework(&pm_mf);
    pm_ppi = memNewObject<CProjectInstance>();
    pm_ppi->pi_pjmpMovies = prjCreateMoviePlayer();
    pm_fVolumeBefore = snd_fMovieVolume;
    // 4 s of pictures, no sound: the movie runs on its own clock.
    SMovieRecipe mr;
    // 40 pictures over 4 s make 10 a second, so a step of 0.1 s in Frames moves the movie on by
    // about one picture.
    mr.mr_ctFrames = 40;
    mr.mr_fSoundSeconds = 0.0f;
    pm_strMovie = CMoviePlaybackRig::WriteMovie("Data/Play.ogv", MakeTestMovie(mr));
  }
  void TearDown(void) override {
    // The instance goes first, while the menu framework and the graphics rig that its states and
    // player work with still exist.
    memDeleteObject(pm_ppi);
    pm_ppi = nullptr;
    simSetCurrentSimulation(nullptr);
    // Screens are closed, then deleted, and only then is the framework detached. It is a member of
    // this fixture and must not stay registered once the fixture is gone.
    menCloseAllScreens();
    menDeleteClosedScreens();
    menSetFramework(nullptr);
    snd_fMovieVolume = pm_fVolumeBefore;
    pm_pmpr.reset();
    filSetUserDataFolder(pm_strUserDataBefore);
    fid::CInputFixture::TearDown();
  }
  CJorrMoviePlayer &Player(void) { return *pm_ppi->pi_pjmpMovies; }
  // Loads the movie through the resource system, without a state or the queue. The result is null
  // when the resource is missing or of another type. The local pointer keeps its hold until the
  // returned one has been built.
  Ptr<CBaseMovie> ObtainMovie(void) {
    Ptr<CResource> pres;
    resObtainResource(pres, mdTypeOf<CBaseMovie>(), 0, TRUE, TRUE, 3, pm_strMovie.c_str(), "");
    return Ptr<CBaseMovie>(dynamic_cast<CBaseMovie *>(pres.Get()));
  }
  // Runs ctFrames frames of dSeconds each. The clock moves first and the devices are polled next,
  // so the states step with the new time and see a key that was set just before the call.
  void Frames(DOUBLE dSeconds, INDEX ctFrames = 1) {
    for (INDEX i = 0; i < ctFrames; i++) {
      fid::AdvanceClock(dSeconds);
      inpPollDevices();
      pm_ppi->pi_jsqStates.ProcessFrame();
    }
  }
  // Null both when no state is current and when the current one is of another type, so a null
  // check also tells whether the movie is the state on top.
  CPlayMovieState *Current(void) { return dynamic_cast<CPlayMovieState *>(pm_ppi->pi_jsqStates.ssq_pssCurrent); }
};

TEST_F(PlayMovieState, AMovieFilePlaysFullScreenAndItsStateEndsAtTheLastFrame) {
  CLogLines ll;
  prjPlayMovie(pm_strMovie.c_str(), TRUE, TRUE, -1.0f, -1, 0, FALSE);
  Frames(0.05);
  ASSERT_NE(Current(), nullptr);
  EXPECT_TRUE(Player().IsPlaying());
  EXPECT_EQ(Current()->pms_pmstSubtitles, nullptr) << "no subtitle files";
  // The time is now 0.05 + 5 * 0.1 = 0.55 s. Several pictures are due by then, so the texture must
  // exist and have been uploaded to.
  Frames(0.1, 5);
  ASSERT_NE(Player().jmp_ptxTexture.Get(), nullptr);
  EXPECT_EQ(Player().jmp_ptxTexture->GetWidth(), 64);
  EXPECT_EQ(Player().jmp_ptxTexture->GetHeight(), 48);
  EXPECT_GT(pm_pmpr->mpr_muc.muc_ctUploads, 0);
  // Drawn as one quad over the screen.
  std::unique_ptr<CRenderCanvas> pcv(pm_pmpr->mpr_muc.CreateRenderCanvas(640, 480, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
  // Earlier draws are dropped so that whatever is recorded afterwards comes from this Render call.
  pm_pmpr->mpr_muc.rd_ardDraws.clear();
  Current()->Render(pcv->cv_pdpDrawPort);
  EXPECT_FALSE(pm_pmpr->mpr_muc.rd_ardDraws.empty());
  // 0.55 s plus 40 * 0.1 s is 4.55 s, past the 4 s of the movie. The state has to notice the end,
  // leave the queue and release the player's texture without being told.
  Frames(0.1, 40);
  EXPECT_EQ(pm_ppi->pi_jsqStates.Count(), 0);
  EXPECT_FALSE(Player().IsPlaying());
  EXPECT_EQ(Player().jmp_ptxTexture.Get(), nullptr);
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, ""), 0);
}

TEST_F(PlayMovieState, ASecondStartIsRefusedAndAStopReleasesAllOnce) {
  Ptr<CBaseMovie> pbm = ObtainMovie();
  ASSERT_NE(pbm.Get(), nullptr);
  pm_ppi->StartMovie(pbm.Get(), TRUE);
  ASSERT_TRUE(Player().IsPlaying());
  // Kept to show that the refused start neither replaces the running channel nor stops it.
  CMovieChannel *pmcFirst = Player().jmp_pmcChannel;
  EXPECT_TRUE(pmcFirst->mc_pmcImp->mci_ulFlags & MCF_STREAMING);
  // The report counter is global and may already be above zero, so the checks compare against its
  // value here.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  pm_ppi->StartMovie(pbm.Get(), TRUE);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_EQ(Player().jmp_pmcChannel, pmcFirst);
  EXPECT_TRUE(pmcFirst->IsPlaying());
  pm_ppi->StopMovie();
  EXPECT_EQ(Player().jmp_ulFlags, 0UL);
  EXPECT_EQ(Player().jmp_pmcChannel, nullptr);
  EXPECT_EQ(Player().jmp_pscSound, nullptr);
  EXPECT_EQ(Player().jmp_ptxTexture.Get(), nullptr);
  EXPECT_EQ(Player().jmp_pmsSound.Get(), nullptr);
  EXPECT_EQ(Player().jmp_pbmMovie.Get(), nullptr);
  EXPECT_EQ(Player().jmp_pmslMovies->msl_cmcMovies.Count(), 0);
  // Stopping with nothing playing is allowed: it adds no report, and the count stays at the one
  // from the second start.
  pm_ppi->StopMovie();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  // A null movie is refused.
  pm_ppi->StartMovie(nullptr, TRUE);
  EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(PlayMovieState, ClosingAllMenuScreensStopsTheMovie) {
  Ptr<CBaseMovie> pbm = ObtainMovie();
  pm_ppi->StartMovie(pbm.Get(), FALSE);
  ASSERT_TRUE(Player().IsPlaying());
  // No screen was opened in this test, so the movie must stop even when there is nothing to close.
  menCloseAllScreens();
  EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(PlayMovieState, ASkipCountsAfterTheFirstSecondAndFadesPictureAndSoundOut) {
  // A value other than full volume shows that the fade scales the user's setting and that this
  // setting comes back at the end.
  snd_fMovieVolume = 0.8f;
  prjPlayMovie(pm_strMovie.c_str(), TRUE, TRUE, -1.0f, -1, 0, FALSE);
  Frames(0.05);
  CPlayMovieState *ppms = Current();
  ASSERT_NE(ppms, nullptr);
  // Held and let go within the first second: nothing.
  if_kbd.Set("Space", 1.0f);
  Frames(0.1, 2);
  if_kbd.Set("Space", 0.0f);
  Frames(0.1, 2);
  EXPECT_FALSE(ppms->pms_bFadingOut);
  // The movie has run 0.05 + 0.2 + 0.2 = 0.45 s so far. These seven frames bring it to 1.15 s,
  // past the first second in which a skip is ignored.
  Frames(0.1, 7);
  if_kbd.Set("Space", 1.0f);
  Frames(0.05);
  if_kbd.Set("Space", 0.0f);
  ASSERT_TRUE(ppms->pms_bFadingOut);
  // Half of a 0.5 s fade: the ratio is 0.5 and the volume 0.8 * 0.5 = 0.4.
  Frames(0.25);
  EXPECT_NEAR(snd_fMovieVolume, 0.4f, 0.02f);
  EXPECT_NEAR(ppms->GetFadeRatio(), 0.5f, 0.01f);
  // 0.45 s into the fade the state is still current. The next 0.1 s passes 0.5 s, which ends the
  // state and restores the volume.
  Frames(0.2);
  EXPECT_EQ(Current(), ppms);
  Frames(0.1);
  EXPECT_EQ(pm_ppi->pi_jsqStates.Count(), 0);
  EXPECT_FALSE(Player().IsPlaying());
  EXPECT_FLOAT_EQ(snd_fMovieVolume, 0.8f);
}

TEST_F(PlayMovieState, AMoviePushedOverAMenuSuspendsItAndTheIdleTimerStands) {
  pm_ppi->pi_pdcDemo = new CDemoContext;
  pm_ppi->pi_pdcDemo->SetTimeout(100.0f);
  pm_ppi->pi_pdcDemo->ResetIdleTimer();
  CCoveredState *pcs = new CCoveredState;
  pm_ppi->pi_jsqStates.Append(pcs);
  Frames(0.05);
  ASSERT_EQ(pm_ppi->pi_jsqStates.ssq_pssCurrent, pcs);
  // Idle time gathered before the movie, the reference for the last check.
  const Time tmIdleBefore = timGetRealTime() - pm_ppi->pi_pdcDemo->dc_tmIdleStart;
  prjPlayMovie(pm_strMovie.c_str(), FALSE, TRUE, 0.5f, -1, 1, FALSE);
  Frames(0.05);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(pcs->cs_ctSuspended, 1);
  EXPECT_TRUE(pm_ppi->pi_pdcDemo->IsIdlePaused());
  // At most 60 * 0.1 = 6 s, more than the 4 s movie needs. A state that never ends fails the next
  // check instead of hanging the test.
  for (INDEX i = 0; i < 60 && pm_ppi->pi_jsqStates.ssq_pssCurrent != pcs; i++) Frames(0.1);
  EXPECT_EQ(pm_ppi->pi_jsqStates.ssq_pssCurrent, pcs);
  // Once at its own start and once more when the movie above it ended.
  EXPECT_EQ(pcs->cs_ctActivated, 2);
  EXPECT_FALSE(pm_ppi->pi_pdcDemo->IsIdlePaused());
  // Only the frames before and after the movie counted.
  const FLOAT fIdle = timToSeconds(timGetRealTime() - pm_ppi->pi_pdcDemo->dc_tmIdleStart);
  // The 0.3 s leaves room for the frames around the movie but is far below its 4 s, so a timer
  // that kept running would fail here.
  EXPECT_LT(fIdle, timToSeconds(tmIdleBefore) + 0.3f);
}

TEST_F(PlayMovieState, AMissingOrDamagedMovieQueuesNothingOrEndsAtOnce) {
  CLogLines ll;
  prjPlayMovie("Temp/Movies/Data/Missing.ogv", TRUE, TRUE, -1.0f, -1, 0, FALSE);
  EXPECT_TRUE(ll.Has("Can't play movie 'Temp/Movies/Data/Missing.ogv' because file doesn't exist.\n"));
  EXPECT_EQ(pm_ppi->pi_jsqStates.Count(), 0);

  // A name that is not a content path is never opened.
  for (const char *strName : {"../Play.ogv", "/tmp/Play.ogv", "Temp\\Play.ogv"}) {
    // A parent step, an absolute path and a backslash are turned away with the same message as a
    // missing file.
    prjPlayMovie(strName, TRUE, TRUE, -1.0f, -1, 0, FALSE);
    EXPECT_TRUE(ll.Has(std::string("Can't play movie '") + strName + "' because file doesn't exist.\n"));
  }
  EXPECT_EQ(pm_ppi->pi_jsqStates.Count(), 0);

  const std::vector<UBYTE> aubJunk(300, 0x5A);
  const std::string strJunk = CMoviePlaybackRig::WriteMovie("Data/Junk.ogv", aubJunk);
  prjPlayMovie(strJunk.c_str(), TRUE, TRUE, -1.0f, -1, 0, FALSE);
  // This state waits behind the damaged movie. It must be current within three frames, so the bad
  // file cannot block the queue.
  pm_ppi->pi_jsqStates.Append(new CCoveredState);
  Frames(0.05, 3);
  EXPECT_FALSE(Player().IsPlaying());
  EXPECT_NE(dynamic_cast<CCoveredState *>(pm_ppi->pi_jsqStates.ssq_pssCurrent), nullptr);
}

TEST_F(PlayMovieState, SubtitlesBesideTheMovieFolderShowAtTheirTimes) {
  // Removes the subtitle file when the test is left, also through a failed ASSERT. The other tests
  // play the same movie, and one of them expects no subtitles beside it.
  struct SRemoved {
    std::string r_strPath;
    ~SRemoved() { std::filesystem::remove(r_strPath); }
  } rSubtitles{filGetSystemPath("Temp/Movies/Play.srt").ConstData()};
  // Content files are read only when signed.
  const std::string strSrt =
    "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nBye\n\n";
  ASSERT_TRUE(WriteSignedTestMovie("Temp/Movies/Play.srt", strSrt.data(), strSrt.size()));
  prjPlayMovie(pm_strMovie.c_str(), TRUE, TRUE, -1.0f, -1, 0, FALSE);
  Frames(0.05);
  ASSERT_NE(Current(), nullptr);
  CMovieSubtitleTrack *pmst = Current()->pms_pmstSubtitles;
  ASSERT_NE(pmst, nullptr);
  ASSERT_EQ(pmst->mst_pjms->jms_asiSubtitles.Count(), 2);
  EXPECT_EQ(pmst->mst_pjms->jms_aiShown.Count(), 0);
  // 0.05 + 1.2 = 1.25 s, inside the first line's 1 to 2 s, so index 0 is listed.
  Frames(0.1, 12);
  ASSERT_EQ(pmst->mst_pjms->jms_aiShown.Count(), 1);
  EXPECT_EQ(pmst->mst_pjms->jms_aiShown[0], 0);
  // 3.25 s is inside the second line's 3 to 4 s. The count is 2 although the first line is over,
  // because the list keeps the lines already shown.
  Frames(0.1, 20);
  EXPECT_EQ(pmst->mst_pjms->jms_aiShown.Count(), 2);
}

TEST_F(PlayMovieState, TheEndSequenceQueuesItsMovieWithCreditsBeforeTheShutdown) {
  // No frame is run here, so all three states are still waiting and can be checked in their order:
  // simulation stop, movie, shutdown.
  prjRunEndSequence(pm_strMovie.c_str());
  ASSERT_EQ(pm_ppi->pi_jsqStates.Count(), 3);
  EXPECT_NE(dynamic_cast<CStopSimState *>(pm_ppi->pi_jsqStates.ssq_cssQueue[0]), nullptr);
  CPlayMovieState *ppms = dynamic_cast<CPlayMovieState *>(pm_ppi->pi_jsqStates.ssq_cssQueue[1]);
  ASSERT_NE(ppms, nullptr);
  EXPECT_TRUE(ppms->pms_bCreditsSubtitles);
  EXPECT_EQ(ppms->pms_iSkipSource, 0);
  EXPECT_EQ(ppms->pms_iFrameRateCap, -1);
  // The movie is already obtained when the state is queued, not at its start.
  EXPECT_NE(ppms->pms_pbmMovie.Get(), nullptr);
  EXPECT_NE(dynamic_cast<CShutdownState *>(pm_ppi->pi_jsqStates.ssq_cssQueue[2]), nullptr);
}

}  // namespace

TEST_F(PlayMovieState, EachStepLeavesTheSharedStepTimeAtZeroWithSubtitlesOnOrOff) {
  const BOOL bSubtitlesBefore = prj_bSubtitles;
  for (const BOOL bSubtitles : {TRUE, FALSE}) {
    prj_bSubtitles = bSubtitles;
    prjPlayMovie(pm_strMovie.c_str(), TRUE, TRUE, -1.0f, -1, 0, FALSE);
    Frames(0.05);
    ASSERT_NE(Current(), nullptr);
    for (INDEX i = 0; i < 3; i++) {
      // A value other than zero, so a step that left the shared time alone would be caught.
      timSetCurrentTime(Time{(SQUAD)5 << 32});
      EXPECT_TRUE(Current()->Step());
      EXPECT_EQ(tim_tmCurrentTime.value, 0) << bSubtitles;
    }
    // Stops the player underneath its state. The next frames let the state see this and end, which
    // empties the queue for the second pass.
    pm_ppi->StopMovie();
    Frames(0.1, 2);
    EXPECT_EQ(pm_ppi->pi_jsqStates.Count(), 0) << bSubtitles;
  }
  prj_bSubtitles = bSubtitlesBefore;
}

TEST_F(PlayMovieState, TheSubtitleOptionHidesSpokenLinesButNotCredits) {
  const BOOL bSubtitlesBefore = prj_bSubtitles;
  // The lines are hidden in one case of the four: option off and no credits.
  const struct {
    BOOL bOption;
    INDEX bCredits;
    BOOL bShown;
  } acases[] = {{TRUE, 0, TRUE}, {FALSE, 0, FALSE}, {FALSE, 1, TRUE}, {TRUE, 1, TRUE}};
  for (const auto &c : acases) {
    prj_bSubtitles = c.bOption;
    CPlayMovieState pms;
    pms.pms_bCreditsSubtitles = c.bCredits;
    EXPECT_EQ(pms.ShowsSubtitles(), c.bShown) << c.bOption << " " << c.bCredits;
  }
  prj_bSubtitles = bSubtitlesBefore;
}
