/*
 * Passes the game's voice calls on to the voice chat manager, makes the network message objects
 * for players and voice, and decodes received voice through the store service. The manager exists
 * only between Initialize and DeleteServices, so each call tests the pointer first. Most calls put
 * that test through CODEGUARD_CHECK, while the two microphone queries and OnApplicationInitialized
 * take a missing manager as an ordinary case. Decoding does not use the manager at all: it needs a
 * running service instead.
 */
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/VoiceChat/VoiceCaptureFile.h"
#include "Network/Messages/PlayerMessages.h"
#include "Network/Messages/VoiceMessages.h"
#include "Network/VoiceChat/VoiceChatManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreVoice.h"

CNetworkMessage *CSteamGameEnvInterface::CreateNetworkMessage(INDEX iType) {
  // Each case returns a fresh object that nothing here keeps, so it is the caller's to delete. A
  // type outside this list gives null, which the caller has to test for; a new message type needs
  // its case here.
  switch (iType) {
  case NMT_PLAYER_ADD: return new CNMPlayerAdd();
  case NMT_PLAYER_REMOVE: return new CNMPlayerRemove();
  case NMT_VOICE_MUTE: return new CNMVoiceMute();
  case NMT_VOICE_UNMUTE: return new CNMVoiceUnmute();
  case NMT_VOICE_DATA: return new CNMVoiceData();
  case NMT_USING_VOICE: return new CNMUsingVoice();
  default: return nullptr;
  }
}

INDEX CSteamGameEnvInterface::GetPlayerVoiceState(INDEX iPlayer) {
  if (CODEGUARD_CHECK(sgei_pvcmVoice == nullptr)) return VCM_STATE_NONE;
  return sgei_pvcmVoice->GetPlayerVoiceState(iPlayer);
}

void CSteamGameEnvInterface::StartVoiceTransmit(void) {
  if (CODEGUARD_CHECK(sgei_pvcmVoice == nullptr)) return;
  sgei_pvcmVoice->StartVoiceTransmit();
}

void CSteamGameEnvInterface::StopVoiceTransmit(void) {
  if (CODEGUARD_CHECK(sgei_pvcmVoice == nullptr)) return;
  sgei_pvcmVoice->StopVoiceTransmit();
}

BOOL CSteamGameEnvInterface::IsMicrophoneAvailable(void) {
  // A plain null test, as the question has a natural answer without a manager: no microphone.
  return sgei_pvcmVoice != nullptr && sgei_pvcmVoice->vcm_bMicrophoneAvailable;
}

void CSteamGameEnvInterface::SetVoiceOptions(BOOL bEnabled, BOOL bPushToTalk, FLOAT fSensitivity, BOOL bBoost,
                                             FLOAT fTransmitVolume, FLOAT fReceiveVolume) {
  if (CODEGUARD_CHECK(sgei_pvcmVoice == nullptr)) return;
  sgei_pvcmVoice->SetVoiceOptions(bEnabled, bPushToTalk, fSensitivity, bBoost, fTransmitVolume, fReceiveVolume);
}

void CSteamGameEnvInterface::StartMicrophoneTest(void) {
  if (CODEGUARD_CHECK(sgei_pvcmVoice == nullptr)) return;
  sgei_pvcmVoice->StartMicrophoneTest();
}

void CSteamGameEnvInterface::StopMicrophoneTest(void) {
  if (CODEGUARD_CHECK(sgei_pvcmVoice == nullptr)) return;
  sgei_pvcmVoice->StopMicrophoneTest();
}

FLOAT CSteamGameEnvInterface::GetMicrophoneLevel(void) {
  return sgei_pvcmVoice != nullptr ? sgei_pvcmVoice->vcm_fMicrophoneLevel : 0.0f;
}

void CSteamGameEnvInterface::MutePlayer(INDEX iPlayer) {
  if (CODEGUARD_CHECK(sgei_pvcmVoice == nullptr)) return;
  sgei_pvcmVoice->SetPlayerMuted(iPlayer, TRUE);
}

void CSteamGameEnvInterface::UnmutePlayer(INDEX iPlayer) {
  if (CODEGUARD_CHECK(sgei_pvcmVoice == nullptr)) return;
  sgei_pvcmVoice->SetPlayerMuted(iPlayer, FALSE);
}

void CSteamGameEnvInterface::OnApplicationInitialized(void) {
  // Nothing to apply to when Initialize has not made the manager, or Shutdown has already deleted
  // it.
  if (sgei_pvcmVoice == nullptr) return;
  voApplyVoiceOptions(*this);
  // The command line has been applied by now: a voice file it names takes
  // the microphone's place.
  voApplyCaptureFile();
}

INDEX CSteamGameEnvInterface::DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer,
                                              ULONG ulBufferBytes, ULONG &ulWritten) {
  // Set before anything can fail, so every return but the successful one leaves 0. The decoder
  // counts into a local of its own for the same reason: with a buffer of 4096 bytes and a reported
  // count of 5000, the caller gets the corrupted code and 0, not 5000.
  ulWritten = 0;
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return GEV_VOICE_DATACORRUPTED;
  ULONG ulDecoded = 0;
  const INDEX iResult = pss->Voice().DecompressVoice(pvCompressed, ulCompressedBytes, pvBuffer, ulBufferBytes,
                                                     ulDecoded);
  switch (iResult) {
  case STO_VOICE_OK:
    // The decoder never writes past the buffer; a count beyond it is not trusted.
    if (CODEGUARD_CHECK(ulDecoded > ulBufferBytes)) return GEV_VOICE_DATACORRUPTED;
    ulWritten = ulDecoded;
    return GEV_VOICE_OK;
  // Only the code is passed on; ulWritten stays 0 and does not tell the size that would have been
  // enough.
  case STO_VOICE_BUFFER_TOO_SMALL: return GEV_VOICE_BUFFERTOOSMALL;
  default: return GEV_VOICE_DATACORRUPTED;
  }
}
