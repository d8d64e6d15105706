// Voice messages from outside bytes through the receive path: the input is
// a packet of voice-data messages (type byte first) read one after another and played by a voice-chat
// manager with two remote players of the store environment's player table,
// decompressed as the default game environment does. Whatever the bytes, a message never carries more than its
// packet, a player's queue only holds what its messages brought, and the
// list's frames stream it.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Network/VoiceChat/VoiceChatManager.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include <memory>

namespace {
// The store environment with the default environment's plain voice.
class CPlainVoiceEnv : public CSteamGameEnvInterface {
public:
  INDEX DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer, ULONG ulBufferBytes,
                        ULONG &ulWritten) override {
    return CGameEnvInterface::DecompressVoice(pvCompressed, ulCompressedBytes, pvBuffer, ulBufferBytes, ulWritten);
  }
};
// Records nothing: only received voice is fuzzed.
class CSilentRecorder : public IVoiceRecorder {
public:
  void StartRecording(void) override {}
  void StopRecording(void) override {}
  INDEX GetAvailableVoice(ULONG &ulCompressed) override { ulCompressed = 0; return 0; }
  INDEX GetVoice(void *, ULONG, ULONG &ulCompressed, void *, ULONG, ULONG &ulSamples) override {
    ulCompressed = ulSamples = 0;
    return 0;
  }
  void SetSpeaking(BOOL) override {}
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  std::string strSeed = {36, 1, 4, 10, 0, 20, 0, 36, 2, 2, 5, 0, 36, 1, 3, 1, 2, 3, 36, (char)0xFF, 0};
  fuzzWriteSeed("VoiceDataFuzz", "messages", strSeed);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzDeclareEngine();
  CRecordingSoundSystem rss;
  rss.rss_rsb.rsb_ctFreeBlocks = sfxGetStreamBlockCountFor(8192);
  CPlainVoiceEnv env;
  CSilentRecorder sr;
  env.sgei_pptPlayers = new CSteamPlayerTable;
  std::unique_ptr<CVoiceChatManager> pvcm = std::make_unique<CVoiceChatManager>(&env, &sr);
  pvcm->SetVoiceOptions(TRUE, TRUE, 0.0f, FALSE, 1.0f, 1.0f);
  CSteamPlayer &sp1 = env.sgei_pptPlayers->AddOrUpdate(1, FALSE, 0x0110000100000001ULL);
  env.sgei_pptPlayers->AddOrUpdate(2, FALSE, 0x0110000100000002ULL).sp_bMutedByUs = TRUE;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, pubData, (SLONG)ctBytes);
  SLONG slReceived = 0;
  for (INDEX iFrame = 1; !ec.HasException() && !strm.IsAtEOF(); iFrame++) {
    const SLONG slBefore = strm.GetPos();
    CNMVoiceData nmvd;
    nmvd.Read_t(ec, strm);
    if (ec.HasException()) break;
    FUZZ_CHECK(strm.GetPos() == slBefore + 3 + nmvd.nmvd_ubSize);
    pvcm->ReceiveVoiceData(nmvd);
    if (nmvd.nmvd_iPlayer == 1 && nmvd.nmvd_ubSize % 2 == 0) slReceived += nmvd.nmvd_ubSize;
    if (sp1.sp_pvssVoice.Get() != nullptr) FUZZ_CHECK(sp1.sp_pvssVoice->vss_slDataSize <= slReceived);
    if (iFrame % 4 == 0) pvcm->vcm_psslList->Update(Time{(SQUAD)iFrame << 30});
  }
  FUZZ_CHECK(env.sgei_pptPlayers->FindByPlayer(2)->sp_pscVoiceChannel == nullptr);
  delete env.sgei_pptPlayers;
  env.sgei_pptPlayers = nullptr;
  pvcm.reset();
  fuzzForgetFiles();
  return 0;
}
