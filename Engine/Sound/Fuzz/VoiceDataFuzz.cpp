// Voice messages from outside bytes through the receive path: the input is
// a packet of voice-data messages (type byte first) read one after another and played by a voice-chat
// manager with two remote players, decompressed by the default game
// environment. Whatever the bytes, a message never carries more than its
// packet, a player's queue only holds what its messages brought, and the
// list's frames stream it.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Network/VoiceChat/VoiceChatManager.h"
#include <memory>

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
  std::unique_ptr<CVoiceChatManager> pvcm = std::make_unique<CVoiceChatManager>();
  pvcm->ApplyVoiceOptions(CVoiceOptions());
  pvcm->AddPlayer(1);
  pvcm->AddPlayer(2).vcp_bMuted = TRUE;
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
    CVoiceChatPlayer *pvcp = pvcm->FindPlayer(1);
    if (pvcp->vcp_pvssSound.Get() != nullptr) {
      FUZZ_CHECK(pvcp->vcp_pvssSound->vss_slDataSize <= slReceived);
    }
    if (iFrame % 4 == 0) pvcm->vcm_psslList->Update(Time{(SQUAD)iFrame << 30});
  }
  FUZZ_CHECK(pvcm->FindPlayer(2)->vcp_pscChannel == nullptr);
  pvcm.reset();
  fuzzForgetFiles();
  return 0;
}
