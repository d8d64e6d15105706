/*
 * Prints the log lines of the player and voice messages, and fills or clears the voice ones. Each
 * class replaces the base header line with its own, and only the player-add and voice-data
 * messages print a field as well. Sending and reading go through the Fields templates, which carry
 * just the first nmvd_ubSize bytes of the voice buffer.
 */
#include "Network/Messages/PlayerMessages.h"
#include "Network/Messages/VoiceMessages.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

void CNMPlayerAdd::DumpHeader(void) const { conLog("Network message type: Steam Add Player\n"); }
void CNMPlayerAdd::DumpFields(void) const { conLog("  Player ID: %1\n", nmp_iPlayer); }
void CNMPlayerRemove::DumpHeader(void) const { conLog("Network message type: Steam Remove Player\n"); }
void CNMVoiceMute::DumpHeader(void) const { conLog("Network message type: Steam Mute Player\n"); }
void CNMVoiceUnmute::DumpHeader(void) const { conLog("Network message type: Steam Unmute Player\n"); }
void CNMUsingVoice::DumpHeader(void) const { conLog("Network message type: Steam Using Voice\n"); }
void CNMVoiceData::DumpHeader(void) const { conLog("Network message type: Steam Voice Data\n"); }
void CNMVoiceData::DumpFields(void) const { conLog("  Voice data size: %1\n", (INDEX)nmvd_ubSize); }

void CNMVoiceData::SetVoiceData(INDEX iPlayer, INDEX ctBytes, const void *pvData) {
  if (CODEGUARD_CHECK(ctBytes < 0 || ctBytes > NMVD_MAX_BYTES || (ctBytes > 0 && pvData == nullptr))) return;
  // Kept to the single byte that Fields sends: -1 becomes 255, the value of a fresh message.
  nmvd_iPlayer = iPlayer & 0xFF;
  nmvd_ubSize = (UBYTE)ctBytes;
  // Bytes beyond ctBytes keep their earlier content.
  if (ctBytes > 0) memcpy(nmvd_aubData, pvData, (size_t)ctBytes);
}

void CNMVoiceData::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_VOICE_DATA;
  nmvd_iPlayer = 255;
  nmvd_ubSize = 0;
  memset(nmvd_aubData, 0, sizeof(nmvd_aubData));
}

void CNMUsingVoice::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_USING_VOICE;
  nmuv_iPlayer = -1;
  nmuv_uqUser = 0;
  nmuv_bUsingVoice = FALSE;
}
