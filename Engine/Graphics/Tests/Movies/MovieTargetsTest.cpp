// Movie channels in their sync list, the movie texture's double buffer and
// the movie sound's ring, without a movie file.

#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Feeders/MovieSoundFeeder.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class MovieTargets : public CTextureTypesTest {};

// A channel marked playing in a list, as Play leaves it, without a feeder.
void mtJoinList(CMovieChannel *pmc, CMovieSyncList *pmsl) {
  pmc->Setup(pmsl, nullptr, nullptr, nullptr, FALSE);
  pmc->Play();
}

}  // namespace

TEST_F(MovieTargets, ChannelsLeaveTheirListInOrderAndStopOnlyWhenPlaying) {
  CMovieSyncList *pmsl = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
  CMovieChannel *apmc[3] = {CMovieChannel::New(), CMovieChannel::New(), CMovieChannel::New()};
  for (CMovieChannel *pmc : apmc) mtJoinList(pmc, pmsl);
  ASSERT_EQ(pmsl->msl_cmcMovies.Count(), 3);
  // Playing again adds nothing.
  apmc[0]->Play();
  EXPECT_EQ(pmsl->msl_cmcMovies.Count(), 3);

  apmc[1]->Stop();
  ASSERT_EQ(pmsl->msl_cmcMovies.Count(), 2);
  EXPECT_EQ(pmsl->msl_cmcMovies[0], apmc[0]);
  EXPECT_EQ(pmsl->msl_cmcMovies[1], apmc[2]);
  EXPECT_FALSE(apmc[1]->IsPlaying());

  // A channel that does not play is no member: removing it is the fault.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  pmsl->RemoveChannel(apmc[1]);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_EQ(pmsl->msl_cmcMovies.Count(), 2);

  // Deleting a playing channel stops it first.
  CMovieChannel::Delete(apmc[0]);
  ASSERT_EQ(pmsl->msl_cmcMovies.Count(), 1);
  EXPECT_EQ(pmsl->msl_cmcMovies[0], apmc[2]);

  // Once the list is gone, stopping a channel that is not playing still
  // does nothing and reports nothing.
  obDeleteObject(pmsl);
  EXPECT_FALSE(apmc[2]->IsPlaying());
  const INDEX ctAfterList = dbgGetCodeGuardReportCount();
  apmc[1]->Stop();
  apmc[2]->Stop();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctAfterList);
  CMovieChannel::Delete(apmc[1]);
  CMovieChannel::Delete(apmc[2]);
  CMovieChannel::Delete(nullptr);
}

TEST_F(MovieTargets, AChannelWhoseListVanishedStaysMarkedPlaying) {
  CMovieSyncList *pmsl = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
  CMovieChannel *pmc = CMovieChannel::New();
  mtJoinList(pmc, pmsl);
  // Forgotten by the list without being stopped, then the list goes.
  pmsl->msl_cmcMovies.PopAll();
  obDeleteObject(pmsl);
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  pmc->Stop();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_TRUE(pmc->IsPlaying());
  // Without a list the channel cannot play anew either.
  pmc->mc_pmcImp->mci_ulFlags = 0;
  pmc->Play();
  EXPECT_FALSE(pmc->IsPlaying());
  CMovieChannel::Delete(pmc);
}

namespace {

// Records the uploads a movie texture makes.
class CMovieUploadDevice : public CRecordingDevice {
public:
  std::vector<INDEX> mud_aiUploaded;
  void UploadTexture(INDEX iTexture, const void *pv, GfxColorFormat gcf, INDEX, INDEX, INDEX, INDEX) override {
    if (gcf == GFX_YV12 && pv != nullptr) mud_aiUploaded.push_back(iTexture);
  }
};

}  // namespace

TEST_F(MovieTargets, DeletingAChannelMakesItsTextureDropThePictures) {
  CMovieSyncList *pmsl = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
  Ptr<CMovieTexture> ptxFed = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
  Ptr<CMovieTexture> ptxOther = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
  ptxFed->SetSize(32, 16);
  ptxOther->SetSize(32, 16);
  CMovieChannel *pmc = CMovieChannel::New();
  pmc->Setup(pmsl, nullptr, ptxFed, nullptr, FALSE);
  pmc->Play();
  CMovieChannel::Delete(pmc);
  EXPECT_EQ(pmsl->msl_cmcMovies.Count(), 0);
  EXPECT_EQ(ptxFed->GetWidth(), 0);
  EXPECT_EQ(ptxFed->GetHeight(), 0);
  EXPECT_EQ(ptxFed->GetGfxTexture(), 0);
  EXPECT_EQ(ptxOther->GetWidth(), 32);
  obDeleteObject(pmsl);
}

TEST_F(MovieTargets, TextureHandlesAlternateAfterTheFirstPictureAndAlwaysClamp) {
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  GfxTestForgetTables();
  CMovieUploadDevice mud;
  CExceptionContext ec;
  PIX pixW = 0, pixH = 0;
  mud.Initialize(ec, pixW, pixH, 0);
  gfx_pGfxDevice = &mud;
  {
    Ptr<CMovieTexture> ptx = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
    EXPECT_EQ(ptx->GetGfxTexture(), 0);
    ptx->SetWrapping(GFX_REPEAT, GFX_BORDER);
    ptx->SetWrapU(GFX_REPEAT);
    GfxTexWrap gtwU = GFX_REPEAT, gtwV = GFX_REPEAT;
    ptx->GetWrapping(gtwU, gtwV);
    EXPECT_EQ(gtwU, GFX_CLAMP);
    EXPECT_EQ(gtwV, GFX_CLAMP);
    EXPECT_EQ(ptx->GetWrapU(), GFX_CLAMP);
    EXPECT_EQ(ptx->GetFormat(), TXF_YV12);

    std::vector<UBYTE> aubY(64 * 48, 100), aubUV(32 * 24, 128);
    SYV12Planes yp;
    yp.yp_pubY = aubY.data();
    yp.yp_pubU = yp.yp_pubV = aubUV.data();
    yp.yp_slStrideY = 64;
    yp.yp_slStrideUV = 32;
    ptx->SetSize(64, 48);
    EXPECT_EQ(ptx->GetMemorySize(), 64 * 48 * 4);
    const INDEX hFirst = ptx->mt_ahTextures[0], hSecond = ptx->mt_ahTextures[1];
    ASSERT_NE(hFirst, 0);
    ASSERT_NE(hSecond, 0);
    EXPECT_EQ(gfxGetTextureFormat(hFirst), GFX_YUV);
    std::vector<INDEX> aiShown;
    for (INDEX i = 0; i < 4; i++) {
      ptx->UploadFrame(yp);
      aiShown.push_back(ptx->GetGfxTexture());
      INDEX iA = -1, iB = -1;
      EXPECT_EQ(ptx->GetGfxTextures(iA, iB), 0.0f);
      EXPECT_EQ(iA, aiShown.back());
      EXPECT_EQ(iB, aiShown.back());
    }
    EXPECT_EQ(aiShown, (std::vector<INDEX>{hSecond, hFirst, hSecond, hFirst}));
    EXPECT_EQ(mud.mud_aiUploaded, aiShown) << "each picture lands in the texture then shown";

    // Another size makes new device textures of that size; the old ones go.
    ptx->SetSize(32, 16);
    PIX pixTexW = 0, pixTexH = 0;
    gfxGetTextureSize(ptx->mt_ahTextures[0], pixTexW, pixTexH);
    EXPECT_EQ(pixTexW, 32);
    EXPECT_EQ(pixTexH, 16);
    gfxGetTextureSize(ptx->mt_ahTextures[1], pixTexW, pixTexH);
    EXPECT_EQ(pixTexW, 32);
    ptx->Reset();
    EXPECT_EQ(ptx->GetGfxTexture(), 0);
    EXPECT_EQ(ptx->GetWidth(), 0);
    ptx->UploadFrame(yp);
    EXPECT_EQ(mud.mud_aiUploaded.size(), 4u) << "no device texture, no upload";
  }
  GfxTestForgetTables();
  gfx_pGfxDevice = pgdBefore;
  gfx_gaCurrentAPI = GFX_API_NULL;
  gfx_ulCapabilities = 0;
}

TEST_F(MovieTargets, SoundRingKeepsTheNewestBytesAndItsFirstFormat) {
  Ptr<CMovieSound> pms = new (mdTypeOf<CMovieSound>()) CMovieSound;
  pms->InitBuffer(22050, 1, 16, 4);
  ASSERT_EQ(pms->mvs_slCapacity, 16);
  EXPECT_EQ(pms->mvs_slScratchSize, 4);
  ASSERT_NE(pms->bs_pwfFormat, nullptr);
  EXPECT_EQ(pms->bs_pwfFormat->wf_uwBlockAlign, 2);
  EXPECT_EQ(pms->bs_pwfFormat->wf_ulAvgBytesPerSec, 44100u);
  // A second playback keeps the first ring and format.
  pms->InitBuffer(48000, 2, 64, 8);
  EXPECT_EQ(pms->mvs_slCapacity, 16);
  EXPECT_EQ(pms->bs_pwfFormat->wf_ulSamplesPerSec, 22050u);

  std::vector<UBYTE> aub(15);
  for (size_t i = 0; i < aub.size(); i++) aub[i] = (UBYTE)(i + 1);
  pms->WriteData(aub.data(), 10);
  EXPECT_EQ(pms->GetFreeBytes(), 6);
  // More than the free room: the oldest bytes make way.
  pms->WriteData(aub.data(), 15);
  EXPECT_EQ(pms->mvs_slStart, 9);
  EXPECT_EQ(pms->mvs_slCount, 16);
  EXPECT_EQ(pms->GetWrittenEnd(), 25);
  // The ring holds the newest 16 bytes: 10 (written first) then 1..15.
  for (INDEX iPos = 9; iPos < 25; iPos++) {
    const UBYTE ubExpected = iPos < 10 ? 10 : (UBYTE)(iPos - 9);
    EXPECT_EQ(pms->mvs_pubRing[iPos % 16], ubExpected) << iPos;
  }

  // Blocks of the ring's size, negative counts and null bytes are refused.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  std::vector<UBYTE> aubWhole(16, 0xEE);
  pms->WriteData(aubWhole.data(), 16);
  pms->WriteData(aub.data(), -1);
  pms->WriteData(nullptr, 1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 3);
  EXPECT_EQ(pms->GetWrittenEnd(), 25);
}

TEST_F(MovieTargets, FreeRoomFollowsTheSlowestFeederInRange) {
  Ptr<CMovieSound> pms = new (mdTypeOf<CMovieSound>()) CMovieSound;
  pms->InitBuffer(44100, 2, 100, 0);
  EXPECT_EQ(pms->mvs_slScratchSize, 0);
  std::vector<UBYTE> aub(60, 1);
  pms->WriteData(aub.data(), 60);
  pms->WriteData(aub.data(), 60);   // start 20, 100 held
  CMovieSoundFeeder amsf[3];
  amsf[0].msf_slPosition = 50;
  amsf[1].msf_slPosition = 90;
  amsf[2].msf_slPosition = 5;     // fell behind the ring
  for (CMovieSoundFeeder &msf : amsf) pms->mvs_apmsfFeeders.Push(&msf);
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(pms->GetFreeBytes(), 100 - (120 - 50));
  EXPECT_TRUE(ll.Has("Movie sound feeder is out of bounds. Skipping...\n"));
  // With no feeder in range the room is that of no feeder.
  amsf[0].msf_slPosition = amsf[1].msf_slPosition = 121;
  EXPECT_EQ(pms->GetFreeBytes(), 0);
  pms->mvs_apmsfFeeders.PopAll();
}
