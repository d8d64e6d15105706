#include "Network/Store/SteamGameEnvInterface.h"

CNetworkMessage *CSteamGameEnvInterface::CreateNetworkMessage(INDEX iType) { (void)iType; return nullptr; }
INDEX CSteamGameEnvInterface::GetPlayerVoiceState(INDEX iPlayer) { (void)iPlayer; return 0; }
void CSteamGameEnvInterface::StartVoiceTransmit(void) {}
void CSteamGameEnvInterface::StopVoiceTransmit(void) {}
BOOL CSteamGameEnvInterface::IsMicrophoneAvailable(void) { return FALSE; }
void CSteamGameEnvInterface::SetVoiceOptions(BOOL bEnabled, BOOL bPushToTalk, FLOAT fSensitivity, BOOL bBoost,
                                             FLOAT fTransmitVolume, FLOAT fReceiveVolume) {
  CGameEnvInterface::SetVoiceOptions(bEnabled, bPushToTalk, fSensitivity, bBoost, fTransmitVolume, fReceiveVolume);
}
void CSteamGameEnvInterface::StartMicrophoneTest(void) {}
void CSteamGameEnvInterface::StopMicrophoneTest(void) {}
FLOAT CSteamGameEnvInterface::GetMicrophoneLevel(void) { return 0.0f; }
void CSteamGameEnvInterface::MutePlayer(INDEX iPlayer) { (void)iPlayer; }
void CSteamGameEnvInterface::UnmutePlayer(INDEX iPlayer) { (void)iPlayer; }
INDEX CSteamGameEnvInterface::DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer,
                                              ULONG ulBufferBytes, ULONG &ulWritten) {
  return CGameEnvInterface::DecompressVoice(pvCompressed, ulCompressedBytes, pvBuffer, ulBufferBytes, ulWritten);
}
