// The Theora movie feeder over outside bytes as an ".ogv" file: the channel
// opens it, then updates run until the movie ends. Whatever the bytes, the
// feeder plays or refuses them without reading out of bounds, uploads only
// whole pictures of the texture's size and never hangs. A movie that did not
// open plays nothing for ever, so the updates are bounded.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Tests/Movies/TestMovieEncoder.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Graphics/Movies/TheoraMovieFeeder.h"
#include "Engine/Graphics/CodecTheoraModule.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include <cstdlib>

namespace {

#define MFF_FILE "Temp/Fuzz/Input.ogv"
#define MFF_MAX_UPDATES 400

// Checks each picture against the texture it lands in.
class CMffDevice : public CRecordingDevice {
public:
  void UploadTexture(INDEX iTexture, const void *pv, GfxColorFormat gcf, INDEX, INDEX, INDEX, INDEX) override {
    FUZZ_CHECK(gcf == GFX_YV12 && pv != nullptr);
    PIX pixW = 0, pixH = 0;
    gfxGetTextureSize(iTexture, pixW, pixH);
    const SYV12Planes &yp = *(const SYV12Planes *)pv;
    FUZZ_CHECK(texAreYV12PlanesValid(yp, pixW, pixH));
    // Touch the last byte of every plane: a short plane is a memory fault.
    volatile UBYTE ub = yp.yp_pubY[(ptrdiff_t)(pixH - 1) * yp.yp_slStrideY + pixW - 1];
    ub = yp.yp_pubU[(ptrdiff_t)((pixH + 1) / 2 - 1) * yp.yp_slStrideUV + (pixW + 1) / 2 - 1];
    ub = yp.yp_pubV[(ptrdiff_t)((pixH + 1) / 2 - 1) * yp.yp_slStrideUV + (pixW + 1) / 2 - 1];
    (void)ub;
  }
};

// Movies are content, read only when signed: the fuzzer's own key signs the
// inputs.
void MffStart(void) {
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  // The files of an input live in the scratch folder, never in the
  // working folder.
  filSetRootFolder((fuzzScratchFolder() + "/").c_str());
  texFuzzStart();
  fuzzDeclareEngine();
  CExceptionContext ec;
  CodecVideo_Theora_Startup_t(ec, nullptr);
  GfxTestForgetTables();
  CMffDevice *pgd = new CMffDevice;
  PIX pixW = 0, pixH = 0;
  pgd->Initialize(ec, pixW, pixH, 0);
  gfx_pGfxDevice = pgd;
  gfx_pixMaxTextureSize = 4096;
  FUZZ_CHECK(RegisterTestMovieSigningKey(fuzzScratchFolder() + "/UserData"));
}

std::string MffSeed(const SMovieRecipe &mr) {
  const std::vector<UBYTE> aub = MakeTestMovie(mr);
  return std::string(aub.begin(), aub.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  SMovieRecipe mrPlain, mrSound, mrPictures, mrDamaged;
  mrSound.mr_ctFrames = 0;
  mrPictures.mr_fSoundSeconds = 0.0f;
  mrDamaged.mr_bDamageTheoraHeader = TRUE;
  fuzzWriteSeed("MovieFeederFuzz", "plain", MffSeed(mrPlain));
  fuzzWriteSeed("MovieFeederFuzz", "sound", MffSeed(mrSound));
  fuzzWriteSeed("MovieFeederFuzz", "pictures", MffSeed(mrPictures));
  fuzzWriteSeed("MovieFeederFuzz", "damaged", MffSeed(mrDamaged));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 1024 * 1024) return 0;
  MffStart();
  FUZZ_CHECK(WriteSignedTestMovie(MFF_FILE, pubData, ctBytes));
  const Time tmBefore = tim_tmCurrentTime;
  timSetCurrentTime(Time{0});
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(MFF_FILE);
  CTheoraMovie *pbm = new (mdTypeOf<CTheoraMovie>()) CTheoraMovie;
  prf->AssignResourceID(pbm, -1);
  CMovieSyncList *pmsl = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
  {
    Ptr<CMovieTexture> ptx = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
    Ptr<CMovieSound> pms = new (mdTypeOf<CMovieSound>()) CMovieSound;
    CMovieChannel *pmc = CMovieChannel::New();
    pmc->Setup(pmsl, pbm, ptx.Get(), pms.Get(), ctBytes % 2);
    pmc->Play();
    // A tenth of a second per update; the sound output keeps no source, so
    // the ring fills and stays full.
    for (INDEX i = 0; i < MFF_MAX_UPDATES && pmc->IsPlaying(); i++) {
      timSetCurrentTime(timFromTicks((SQUAD)(i + 1), 10));
      pmsl->Update(tim_tmCurrentTime);
      FUZZ_CHECK(pms->mvs_slCount <= pms->mvs_slCapacity);
    }
    CMovieChannel::Delete(pmc);
  }
  obDeleteObject(pmsl);
  obDeleteObject(prf);
  timSetCurrentTime(tmBefore);
  return 0;
}
