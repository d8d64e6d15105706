// Ogg files from outside bytes, loaded through the file type that the
// Vorbis codec module registers, then decoded by a Vorbis feeder block by
// block to the end of the stream. Whatever the bytes, the sound keeps a
// mono or stereo format and the feeder never reads past the file.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Sound/Feeders/VorbisSoundFeeder.h"
#include "Engine/Sound/Resources/SoundFileTypes.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Sound/System/SoundModules.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"

namespace {

#define OFF_FILE "Content/Fuzz/0.ogg"
#define OFF_MAX_BLOCKS 2048

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<UBYTE> aubMono = stfOggTone(1, 22050, 0.2f);
  fuzzWriteSeed("OggFileFuzz", "mono", std::string(aubMono.begin(), aubMono.end()));
  const std::vector<UBYTE> aubStereo = stfOggTone(2, 44100, 0.1f);
  fuzzWriteSeed("OggFileFuzz", "stereo", std::string(aubStereo.begin(), aubStereo.end()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzDeclareEngine();
  {
    CExceptionContext ec;
    CodecAudio_Vorbis_Startup_t(ec, nullptr);
  }
  CRecordingSoundSystem rss;
  fuzzWriteFolderFile(OFF_FILE, pubData, ctBytes);
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, OFF_FILE, "r");
  CResourceFileType *pft = ec.HasException() ? nullptr : resRecognizeFileType(strm);
  CResourceFile *prf = pft != nullptr ? pft->Load_t(ec, strm) : nullptr;
  if (prf != nullptr) {
    Ptr<CResource> pres = prf->GetDefaultResource();
    COGGStreamingSound *pogg = static_cast<COGGStreamingSound *>(pres.Get());
    FUZZ_CHECK(pogg != nullptr && pogg->bs_pwfFormat != nullptr);
    FUZZ_CHECK(pogg->GetChannels() == 1 || pogg->GetChannels() == 2);
    CStreamingSoundFeeder *psf = static_cast<CStreamingSoundFeeder *>(pogg->CreateFeeder());
    rss.rss_rsb.rsb_ctFreeBlocks = 1000;
    const SFXHANDLE iVoice = psf->Start(-1, 0);
    for (INDEX i = 0; i < OFF_MAX_BLOCKS && psf->Feed(FALSE); i++) {
      if (psf->stf_pstrmFile != nullptr) FUZZ_CHECK(psf->stf_pstrmFile->GetPos() <= (SLONG)ctBytes);
    }
    sfxReleaseVoice(iVoice);
    obDeleteObject(psf);
    pres = nullptr;
    obDeleteObject(prf);
  }
  strm.Close();
  fuzzForgetFiles();
  return 0;
}
