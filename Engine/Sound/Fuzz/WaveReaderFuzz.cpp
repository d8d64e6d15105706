// WAV files from outside bytes, read by the static sound (with the data) and
// by the streaming sound (header only), whose feeder then reads every block.
// Whatever the bytes, a read either fails with an error or gives a format
// the checks passed, a data chunk inside the file and a finite length.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Sound/Feeders/WAVSoundFeeder.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include <cmath>

namespace {

#define WRF_FILE "Content/Fuzz/0.wav"
#define WRF_MAX_BLOCKS 4096

void WrfCheckSound(const CBaseSound &bs, SLONG slFileSize) {
  FUZZ_CHECK(bs.bs_pwfFormat != nullptr);
  const SfxWaveFormat &wf = *bs.bs_pwfFormat;
  FUZZ_CHECK(wf.wf_uwChannels == 1 || wf.wf_uwChannels == 2);
  FUZZ_CHECK(wf.wf_ulSamplesPerSec != 0 && wf.wf_uwBlockAlign != 0);
  FUZZ_CHECK(bs.bs_slSize >= 0 && bs.bs_slSize <= slFileSize);
  FUZZ_CHECK(std::isfinite(bs.bs_fDuration) && bs.bs_fDuration >= 0.0f);
  FUZZ_CHECK(bs.bs_slBlockSize > 0);
  FUZZ_CHECK(SFX_WAVEFORMAT_BYTES + wf.wf_uwExtraBytes <= bs.bs_slFormatBytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<UBYTE> aubPCM = stfWave({stfChunk("fmt ", stfPCMFormat(2, 44100)), stfChunk("LIST", 5), stfChunk("data", 700)});
  fuzzWriteSeed("WaveReaderFuzz", "pcm", std::string(aubPCM.begin(), aubPCM.end()));
  const std::vector<UBYTE> aubADPCM =
    stfWave({stfChunk("data", 1024), stfChunk("fmt ", stfFormat(2, 1, 22050, 4, 512, {1017}))});
  fuzzWriteSeed("WaveReaderFuzz", "adpcm", std::string(aubADPCM.begin(), aubADPCM.end()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzDeclareEngine();
  CRecordingSoundSystem rss;
  fuzzWriteFolderFile(WRF_FILE, pubData, ctBytes);
  {
    Ptr<CStaticSound> pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
    CExceptionContext ec;
    pss->Load_t(ec, WRF_FILE);
    if (!ec.HasException()) WrfCheckSound(*pss, (SLONG)ctBytes);
    FUZZ_CHECK(pss->sts_pubData == nullptr);
  }
  {
    Ptr<CWAVStreamingSound> pwav = new (mdTypeOf<CWAVStreamingSound>()) CWAVStreamingSound;
    CExceptionContext ec;
    pwav->Open_t(ec, WRF_FILE);
    if (!ec.HasException()) {
      WrfCheckSound(*pwav, (SLONG)ctBytes);
      FUZZ_CHECK(pwav->stm_slDataOffset > 0 && pwav->stm_slDataOffset <= (SLONG)ctBytes);
      CStreamingSoundFeeder *psf = static_cast<CStreamingSoundFeeder *>(pwav->CreateFeeder());
      rss.rss_rsb.rsb_ctFreeBlocks = 1000;
      const SFXHANDLE iVoice = psf->Start(-1, 0);
      for (INDEX i = 0; i < WRF_MAX_BLOCKS && psf->Feed(FALSE); i++) {
      }
      sfxReleaseVoice(iVoice);
      obDeleteObject(psf);
    }
  }
  fuzzForgetFiles();
  return 0;
}
