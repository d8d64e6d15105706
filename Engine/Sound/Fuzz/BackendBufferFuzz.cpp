// A wave format record and sample data from outside bytes (ADPCM
// included) made into a buffer of the device back end mixing offline, then
// played positioned, static or streamed, and rendered for a second of
// scheduler passes. Whatever the bytes, every rendered frame is a number
// within -1..1, and shutting down gives back every voice and buffer.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Sound/Backend/XadBackend.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Platform/Tests/Audio/AudioTestSupport.h"
#include <cmath>
#include <cstring>
#include <string>

namespace {

#define BBF_MAX_FORMAT 96
// A tenth of a second at the 44100 output rate, so ten passes render one second.
#define BBF_FRAMES_A_PASS 4410

// The input: flags, the format's byte count and its bytes, the placement
// (three floats), the pitch (a float), then the sample data.
struct SBbfInput {
  UBYTE bi_ubFlags = 0;  // 1 looping, 2 streamed, 4 six output channels
  UBYTE bi_aubFormat[BBF_MAX_FORMAT] = {};
  SLONG bi_slFormatBytes = 0;
  FLOAT bi_afPlace[3] = {};
  FLOAT bi_fPitch = 1.0f;
  // Points into the fuzzer's input and is not owned, so it is valid only during the one call.
  const uint8_t *bi_pubData = nullptr;
  size_t bi_ctData = 0;
};

// Splits the input front to back; when it runs out, the fields not reached keep their defaults,
// and a field cut in the middle takes only the bytes there were.
SBbfInput BbfRead(const uint8_t *pub, size_t ct) {
  SBbfInput bi;
  size_t i = 0;
  auto Take = [&](void *pv, size_t ctWanted) {
    const size_t ctGot = ctWanted < ct - i ? ctWanted : ct - i;
    memcpy(pv, pub + i, ctGot);
    i += ctGot;
  };
  Take(&bi.bi_ubFlags, 1);
  UBYTE ubFormat = 0;
  Take(&ubFormat, 1);
  // Brings the byte into 0..96, the size of the array: 96 stays 96, 97 becomes 0 and 200 becomes
  // 6.
  bi.bi_slFormatBytes = ubFormat % (BBF_MAX_FORMAT + 1);
  const size_t iFormat = i;
  Take(bi.bi_aubFormat, (size_t)bi.bi_slFormatBytes);
  // Cut to what was really there: a record claiming 50 bytes with 20 left counts as 20.
  bi.bi_slFormatBytes = (SLONG)(i - iFormat);
  Take(bi.bi_afPlace, sizeof(bi.bi_afPlace));
  Take(&bi.bi_fPitch, sizeof(bi.bi_fPitch));
  bi.bi_pubData = pub + i;
  bi.bi_ctData = ct - i;
  return bi;
}

// The reverse of BbfRead, so the order of the fields must match it. The format size goes into one
// byte and has to be at most 96, or the reader's modulo would change it.
std::string BbfSeed(UBYTE ubFlags, const std::vector<UBYTE> &aubFormat, const std::string &strData) {
  std::string str;
  str.push_back((char)ubFlags);
  str.push_back((char)aubFormat.size());
  str.append(aubFormat.begin(), aubFormat.end());
  // The first three are the placement and the fourth is the pitch.
  const FLOAT afPlace[4] = {-3.0f, 0.5f, 2.0f, 1.1f};
  str.append(reinterpret_cast<const char *>(afPlace), sizeof(afPlace));
  return str + strData;
}

std::vector<UBYTE> BbfPCMFormat(UWORD uwChannels) {
  std::vector<UBYTE> aub;
  // Nine words make an 18-byte record: tag, channels, rate in two words, average bytes in two
  // words left at 0, block align, bits and extra bytes. Mono gives a block align of 2.
  for (UWORD uw : {(UWORD)1, uwChannels, (UWORD)22050, (UWORD)0, (UWORD)0, (UWORD)0, (UWORD)(2 * uwChannels),
                   (UWORD)16, (UWORD)0}) {
    attPutWord(aub, uw);
  }
  return aub;
}

std::string BbfTone(INDEX ctFrames) {
  const std::vector<SWORD> asw = attTone(440.0f, 22050, ctFrames);
  return std::string(reinterpret_cast<const char *>(asw.data()), asw.size() * sizeof(SWORD));
}

void BbfCheckFrames(const std::vector<FLOAT> &af) {
  for (FLOAT f : af) FUZZ_CHECK(std::isfinite(f) && f >= -1.0f && f <= 1.0f);
}

}  // namespace

// With a seed folder set, the program only writes the seeds and exits; otherwise fuzzing goes on.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<UBYTE> aubBlock = attADPCMBlock(-300, 1200);
  const std::string strBlocks(aubBlock.begin(), aubBlock.end());
  fuzzWriteSeed("BackendBufferFuzz", "pcm-static", BbfSeed(1, BbfPCMFormat(1), BbfTone(2205)));
  // Flags 6 are 2 and 4: streamed, with six output channels.
  fuzzWriteSeed("BackendBufferFuzz", "pcm-stream-six", BbfSeed(6, BbfPCMFormat(1), BbfTone(22050)));
  fuzzWriteSeed("BackendBufferFuzz", "adpcm-static", BbfSeed(0, attADPCMFormat(), strBlocks + strBlocks));
  fuzzWriteSeed("BackendBufferFuzz", "adpcm-stream", BbfSeed(3, attADPCMFormat(), strBlocks + strBlocks));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  const SBbfInput bi = BbfRead(pubData, ctBytes);
  const SfxWaveFormat *pwf = reinterpret_cast<const SfxWaveFormat *>(bi.bi_aubFormat);
  CXadSoundBackend &xb = xadGetBackend();
  CSoundSyncList ssl;
  sfxSetCurrentList(&ssl);
  xadSetOfflineOutput((bi.bi_ubFlags & 4) ? 6 : 2, 44100);
  sfxInstallBackend(&xb);
  CExceptionContext ec;
  xb.Start_t(ec);
  // The offline start does not depend on the input's format or data, so a failure here is never
  // excused by a malformed record.
  FUZZ_CHECK(!ec.HasException());
  SFXHANDLE iVoice = -1;
  const ULONG ulFlags = SVF_3D | ((bi.bi_ubFlags & 1) ? SVF_LOOPING : 0);
  // The cap of 1048576 bytes keeps the count within SLONG and bounds the work done for one input.
  const SLONG slData = (SLONG)std::min<size_t>(bi.bi_ctData, 1 << 20);
  if (bi.bi_ubFlags & 2) {
    // Half the data rounded up, so two blocks always hold it: 5 bytes split into 3 and 2. Empty
    // data still gets a block size of 1, and a single byte needs no second block.
    const SLONG slBlock = slData > 0 ? (slData + 1) / 2 : 1;
    iVoice = sfxPlayStream(pwf, bi.bi_slFormatBytes, slBlock, ulFlags, -1);
    if (iVoice >= 0) {
      sfxSubmitStreamBlock(iVoice, bi.bi_pubData, std::min(slBlock, slData));
      if (slData > slBlock) sfxSubmitStreamBlock(iVoice, bi.bi_pubData + slBlock, slData - slBlock);
    }
  } else {
    const INDEX iBuffer = sfxCreateStaticBuffer(pwf, bi.bi_slFormatBytes, bi.bi_pubData, slData, 0.0f);
    iVoice = sfxPlayBuffer(iBuffer, ulFlags, -1);
  }
  // A refused format gives no voice; the passes and the shutdown checks below still run.
  if (iVoice >= 0) {
    sfxSetVoiceRange(iVoice, 1.0f, 100.0f, 1.0f, 360.0f, 360.0f);
    const Vector3f vPlace(bi.bi_afPlace[0], bi.bi_afPlace[1], bi.bi_afPlace[2]);
    sfxSetVoicePlacement(iVoice, QuatVect(Quaternion{0, 0, 0, 1}, vPlace), vPlace * -1.0f);
    // The pitch and the placement are raw input bits and may be infinite or not a number, which is
    // what the check on the rendered frames is there to catch.
    sfxSetVoicePitch(iVoice, bi.bi_fPitch);
  }
  // A second of passes, each followed by what it renders.
  std::vector<FLOAT> af((size_t)BBF_FRAMES_A_PASS * 6);
  for (INDEX i = 0; i < 10; i++) {
    ssl.ssl_tmListTime = Time{(SQUAD)i * 429496729};
    sfxSetCurrentList(&ssl);
    sfxUpdateVoices();
    xadRenderOffline(af.data(), BBF_FRAMES_A_PASS);
    BbfCheckFrames(af);
  }
  // Has to come before the checks below, which count what is left once everything has been given
  // back.
  sfxShutdown();
  FUZZ_CHECK(xb.xad_pae == nullptr);
  FUZZ_CHECK(sfxGetBufferCount() == 0 && sfxGetVoiceCount() == 0);
  sfxInstallBackend(nullptr);
  // The list is a local of this call, so the sound system must not keep its address.
  sfxSetCurrentList(nullptr);
  return 0;
}
