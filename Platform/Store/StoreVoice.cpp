#include "Platform/Store/StoreVoice.h"
#include "Platform/Store/StoreService.h"

struct CStoreVoice::SPrivate {
  BOOL bRecording = FALSE;
};

void stoSetVoiceCaptureHook(FVoiceCaptureHook fHook) { (void)fHook; }

CStoreVoice::CStoreVoice(CStoreService &ss) : sv_pPrivate(new SPrivate) { (void)ss; }
CStoreVoice::~CStoreVoice() { delete sv_pPrivate; }
void CStoreVoice::StartVoiceRecording(void) { sv_pPrivate->bRecording = TRUE; }
void CStoreVoice::StopVoiceRecording(void) { sv_pPrivate->bRecording = FALSE; }
BOOL CStoreVoice::IsRecording(void) const { return sv_pPrivate->bRecording; }
INDEX CStoreVoice::GetAvailableVoice(ULONG &ulCompressed) {
  ulCompressed = 0;
  return STO_VOICE_NO_DATA;
}
INDEX CStoreVoice::GetVoice(BOOL bWantCompressed, void *pvDest, ULONG ulDestSize, ULONG &ulWritten,
                            BOOL bWantUncompressed, void *pvUncompressedDest, ULONG ulUncompressedDestSize,
                            ULONG &ulUncompressedWritten) {
  (void)bWantCompressed;
  (void)pvDest;
  (void)ulDestSize;
  (void)bWantUncompressed;
  (void)pvUncompressedDest;
  (void)ulUncompressedDestSize;
  ulWritten = ulUncompressedWritten = 0;
  return STO_VOICE_NO_DATA;
}
INDEX CStoreVoice::DecompressVoice(const void *pvCompressed, ULONG ulCompressedSize, void *pvDest, ULONG ulDestSize,
                                   ULONG &ulWritten) {
  (void)pvCompressed;
  (void)ulCompressedSize;
  (void)pvDest;
  (void)ulDestSize;
  ulWritten = 0;
  return STO_VOICE_DATA_CORRUPTED;
}
