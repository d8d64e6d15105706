// The world's movie list: each frame it advances the channels that play with
// a movie and a feeder, stops those whose movie ended, follows a reloaded
// movie, and leaves its movies playing while the world's output stops.
#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/World/SyncLists.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A feeder that counts its updates and ends when told.
class CScriptedFeeder : public CMovieFeeder {
public:
  INDEX sf_ctUpdates = 0;
  BOOL sf_bEnds = FALSE;
  // The channel's movie at the last update.
  CBaseMovie *sf_pbmSeen = nullptr;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Open(CMovieChannel *) override {}
  BOOL Update(CMovieChannel *pmc) override {
    sf_ctUpdates++;
    sf_pbmSeen = pmc->mc_pmcImp->mci_pbmSource.Get();
    return !sf_bEnds;
  }
  INDEX GetFrameIndex(void) override { return -1; }
  void GetFrameSize(PIX &pixWidth, PIX &pixHeight) override { pixWidth = pixHeight = 0; }
};

// A movie that a reload replaced: it answers its successor.
class CReloadedMovie : public CTheoraMovie {
public:
  Ptr<CBaseMovie> rm_pbmSuccessor;
  CSmartObject *Resolve(void) override { return rm_pbmSuccessor.Get(); }
};

class MovieSyncList : public CTextureTypesTest {
protected:
  CMovieSyncList *msl_pmsl = nullptr;
  Ptr<CBaseMovie> msl_pbmMovie;
  std::vector<CMovieChannel *> msl_apmc;

  void SetUp(void) override {
    CTextureTypesTest::SetUp();
    msl_pmsl = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
    msl_pbmMovie = new (mdTypeOf<CTheoraMovie>()) CTheoraMovie;
  }
  void TearDown(void) override {
    for (CMovieChannel *pmc : msl_apmc) CMovieChannel::Delete(pmc);
    obDeleteObject(msl_pmsl);
    msl_pbmMovie = nullptr;
  }
  // A channel of the movie and the feeder (either may be null), playing in
  // the list: Play has updated it once.
  CMovieChannel *Playing(CBaseMovie *pbm, CScriptedFeeder *psf) {
    CMovieChannel *pmc = CMovieChannel::New();
    pmc->Setup(msl_pmsl, nullptr, nullptr, nullptr, FALSE);
    pmc->mc_pmcImp->mci_pbmSource = pbm;
    pmc->mc_pmcImp->mci_pmfFeeder = psf;
    pmc->Play();
    msl_apmc.push_back(pmc);
    return pmc;
  }
  std::vector<CMovieChannel *> Listed(void) const {
    std::vector<CMovieChannel *> apmc;
    for (INDEX i = 0; i < msl_pmsl->msl_cmcMovies.Count(); i++) apmc.push_back(msl_pmsl->msl_cmcMovies[i]);
    return apmc;
  }
};

}  // namespace

TEST_F(MovieSyncList, AnEndedMovieStopsAtTheNextUpdateAndChannelsWithoutMovieOrFeederAreSkipped) {
  CScriptedFeeder *psfPlays = new (nullptr) CScriptedFeeder;
  CScriptedFeeder *psfEnds = new (nullptr) CScriptedFeeder;
  CScriptedFeeder *psfNoMovie = new (nullptr) CScriptedFeeder;
  CScriptedFeeder *psfPaused = new (nullptr) CScriptedFeeder;
  CMovieChannel *pmcPlays = Playing(msl_pbmMovie.Get(), psfPlays);
  CMovieChannel *pmcEnds = Playing(msl_pbmMovie.Get(), psfEnds);
  CMovieChannel *pmcNoFeeder = Playing(msl_pbmMovie.Get(), nullptr);
  CMovieChannel *pmcNoMovie = Playing(nullptr, psfNoMovie);
  CMovieChannel *pmcPaused = Playing(msl_pbmMovie.Get(), psfPaused);
  pmcPaused->mc_pmcImp->mci_ulFlags |= MCF_PAUSED;
  ASSERT_EQ(Listed().size(), 5u);
  EXPECT_EQ(psfEnds->sf_ctUpdates, 1);

  psfEnds->sf_bEnds = TRUE;
  msl_pmsl->Update(Time{0});
  EXPECT_FALSE(pmcEnds->IsPlaying());
  EXPECT_EQ(psfEnds->sf_ctUpdates, 2);
  EXPECT_EQ(Listed(), (std::vector<CMovieChannel *>{pmcPlays, pmcNoFeeder, pmcNoMovie, pmcPaused}));
  for (CMovieChannel *pmc : {pmcPlays, pmcNoFeeder, pmcNoMovie, pmcPaused}) EXPECT_TRUE(pmc->IsPlaying());
  EXPECT_EQ(psfPlays->sf_ctUpdates, 2);
  EXPECT_EQ(psfNoMovie->sf_ctUpdates, 0);
  // Paused after Play's first update: fed nothing since.
  EXPECT_EQ(psfPaused->sf_ctUpdates, 1);

  // The stopped channel is fed no more.
  msl_pmsl->Update(Time{0});
  EXPECT_EQ(psfEnds->sf_ctUpdates, 2);
  EXPECT_EQ(psfPlays->sf_ctUpdates, 3);
}

TEST_F(MovieSyncList, AReloadedMovieIsFollowedToItsSuccessor) {
  Ptr<CBaseMovie> pbmSuccessor = new (mdTypeOf<CTheoraMovie>()) CTheoraMovie;
  CReloadedMovie *prmOld = new (mdTypeOf<CTheoraMovie>()) CReloadedMovie;
  CScriptedFeeder *psf = new (nullptr) CScriptedFeeder;
  CMovieChannel *pmc = Playing(prmOld, psf);
  EXPECT_EQ(psf->sf_pbmSeen, prmOld);
  prmOld->rm_pbmSuccessor = pbmSuccessor;
  prmOld->so_ulFlags |= SOF_REPLACED;
  msl_pmsl->Update(Time{0});
  EXPECT_EQ(psf->sf_pbmSeen, pbmSuccessor.Get());
  EXPECT_TRUE(pmc->IsPlaying());
}

TEST_F(MovieSyncList, MoviesPlayOnWhenTheWorldsOutputStopsAndStopWhenTheListGoes) {
  CSoundSyncList *psslWas = wldGetSoundSyncList();
  CVibroSyncList *pvslWas = wldGetVibroSyncList();
  CMovieSyncList *pmslWas = wldGetMovieSyncList();
  CScriptedFeeder *psf = new (nullptr) CScriptedFeeder;
  CMovieChannel *pmc = Playing(msl_pbmMovie.Get(), psf);
  wldSetCurrentSyncLists(nullptr, nullptr, msl_pmsl);
  // As when the game pauses or is saved: the movie goes on afterwards.
  wldStopSyncLists();
  wldSetCurrentSyncLists(psslWas, pvslWas, pmslWas);
  EXPECT_TRUE(pmc->IsPlaying());
  EXPECT_EQ(Listed(), std::vector<CMovieChannel *>{pmc});
  msl_pmsl->Update(Time{0});
  EXPECT_EQ(psf->sf_ctUpdates, 2);

  obDeleteObject(msl_pmsl);
  msl_pmsl = nullptr;
  EXPECT_FALSE(pmc->IsPlaying());
}
