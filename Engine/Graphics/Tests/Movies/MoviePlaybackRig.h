#pragma once
// A movie channel playing a generated movie file, for tests: the file under
// the test's root folder, a texture and a sound as targets, a device that
// counts picture uploads, a clock the test moves and a sound output that
// plays what was written as the test says.

#include "Engine/Graphics/Tests/Movies/TestMovieEncoder.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/CodecTheoraModule.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Feeders/MovieSoundFeeder.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Graphics/Movies/TheoraMovieFeeder.h"
#include "Engine/Sound/Sources/SoundSources.h"
#include <string>

// How the pretend sound output plays.
enum EMovieOutput {
  MO_REALTIME,   // plays what was written as the play time goes on
  MO_STUCK,      // plays nothing
  MO_AHEAD,      // says it played 0.6 s more than the play time, reading all
};

class CMovieUploadCounter : public CRecordingDevice {
public:
  INDEX muc_ctUploads = 0;
  void UploadTexture(INDEX, const void *pv, GfxColorFormat gcf, INDEX, INDEX, INDEX, INDEX) override {
    if (gcf == GFX_YV12 && pv != nullptr) muc_ctUploads++;
  }
};

class CMoviePlaybackRig {
public:
  static inline FLOAT mpr_fPlayedSeconds = 0.0f;

  CMovieUploadCounter mpr_muc;
  CGfxDevice *mpr_pgdBefore = nullptr;
  PIX mpr_pixMaxBefore = 0;
  Time mpr_tmBefore{0};
  Time mpr_tmStart{(SQUAD)1000 << 32};
  CResourceFile *mpr_prf = nullptr;
  CMovieSyncList *mpr_pmsl = nullptr;
  CMovieChannel *mpr_pmc = nullptr;
  Ptr<CMovieTexture> mpr_ptx;
  Ptr<CMovieSound> mpr_pms;
  CMovieSoundFeeder mpr_msf;
  EMovieOutput mpr_eOutput = MO_REALTIME;
  FLOAT mpr_fOutputLead = 0.0f;   // seconds a real-time output runs ahead

  CMoviePlaybackRig() {
    if (modFindModule("CodecVideo_Theora") == nullptr) {
      CExceptionContext ec;
      CodecVideo_Theora_Startup_t(ec, nullptr);
    }
    mpr_pgdBefore = gfx_pGfxDevice;
    mpr_pixMaxBefore = gfx_pixMaxTextureSize;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    mpr_muc.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &mpr_muc;
    gfx_pixMaxTextureSize = 4096;
    mpr_tmBefore = tim_tmCurrentTime;
    timSetCurrentTime(mpr_tmStart);
    mpr_fPlayedSeconds = 0.0f;
    sndSetSourcePlayedTimeSource([](INDEX) { return timFromTicks((SQUAD)(mpr_fPlayedSeconds * 1000000.0), 1000000); });
    mpr_pmsl = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
    mpr_msf.msf_iVoice = 3;
    // Movies are content: they are read only when signed.
    sgntestPrepareKeys();
    sgntestRegisterKey(sgnGetFirstKeyName());
  }
  ~CMoviePlaybackRig() {
    CMovieChannel::Delete(mpr_pmc);
    obDeleteObject(mpr_pmsl);
    if (mpr_pms.Get() != nullptr) mpr_pms->mvs_apmsfFeeders.PopAll();
    mpr_ptx = nullptr;
    mpr_pms = nullptr;
    obDeleteObject(mpr_prf);
    sndSetSourcePlayedTimeSource(nullptr);
    timSetCurrentTime(mpr_tmBefore);
    GfxTestForgetTables();
    gfx_pGfxDevice = mpr_pgdBefore;
    gfx_pixMaxTextureSize = mpr_pixMaxBefore;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  }

  // Writes the bytes, signed, as the movie file of that name (under "Temp/").
  static std::string WriteMovie(const std::string &strName, const std::vector<UBYTE> &aub) {
    const std::string strRelative = "Temp/Movies/" + strName;
    EXPECT_TRUE(WriteSignedTestMovie(strRelative.c_str(), aub.data(), aub.size()));
    return strRelative;
  }

  // Sets the channel up on the file, as a movie of a resource file.
  void Open(const std::string &strFile, BOOL bTexture = TRUE, BOOL bSound = TRUE, BOOL bStreaming = FALSE) {
    mpr_prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    mpr_prf->SetName(strFile.c_str());
    CTheoraMovie *pbm = new (mdTypeOf<CTheoraMovie>()) CTheoraMovie;
    mpr_prf->AssignResourceID(pbm, -1);
    if (bTexture) mpr_ptx = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
    if (bSound) {
      mpr_pms = new (mdTypeOf<CMovieSound>()) CMovieSound;
      mpr_pms->mvs_apmsfFeeders.Push(&mpr_msf);
    }
    mpr_pmc = CMovieChannel::New();
    mpr_pmc->Setup(mpr_pmsl, pbm, mpr_ptx.Get(), mpr_pms.Get(), bStreaming);
  }

  CTheoraMovieFeeder &Feeder(void) { return *static_cast<CTheoraMovieFeeder *>(mpr_pmc->mc_pmcImp->mci_pmfFeeder); }
  BOOL IsPlaying(void) const { return mpr_pmc->IsPlaying(); }

  // The clock at that play time, the output's progress, then the frame's
  // update of the list.
  void UpdateAt(FLOAT fPlay) {
    timSetCurrentTime(mpr_tmStart + timFromTicks((SQUAD)((DOUBLE)fPlay * 1000000.0), 1000000));
    if (mpr_pms.Get() != nullptr && mpr_pms->bs_pwfFormat != nullptr) {
      const FLOAT fByteRate = (FLOAT)mpr_pms->bs_pwfFormat->wf_ulAvgBytesPerSec;
      const INDEX iEnd = mpr_pms->GetWrittenEnd();
      if (mpr_eOutput == MO_REALTIME) {
        INDEX iRead = std::min<INDEX>((INDEX)(std::max(fPlay + mpr_fOutputLead, 0.0f) * fByteRate), iEnd);
        iRead = std::max(iRead, mpr_pms->mvs_slStart);
        mpr_msf.msf_slPosition = iRead;
        mpr_fPlayedSeconds = (FLOAT)iRead / fByteRate;
      } else if (mpr_eOutput == MO_STUCK) {
        mpr_msf.msf_slPosition = mpr_pms->mvs_slStart;
        mpr_fPlayedSeconds = 0.0f;
      } else {
        mpr_msf.msf_slPosition = iEnd;
        mpr_fPlayedSeconds = fPlay + 0.6f;
      }
    }
    mpr_pmsl->Update(tim_tmCurrentTime);
  }
};
