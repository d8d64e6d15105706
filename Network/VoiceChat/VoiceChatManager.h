#pragma once
// Voice chat of the platform services: the voice options applied to the
// sound system, the microphone and the platform's recording, and the voice
// of remote players received, decompressed by the platform and played
// through the manager's own sound list, never positioned and at the voice
// chat's volume.
//
//   CVoiceChatManager vcm;              // opens the microphone's mixer
//   vcm.ApplyVoiceOptions(vo);          // makes the sound list the first time
//   vcm.AddPlayer(3);
//   vcm.ReceiveVoiceData(nmvd);         // per received message

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Network/Messages/VoiceMessages.h"

class CMicrophoneMixer;
class CSoundChannel;
class CSoundSyncList;
class CVoiceStreamingSound;

// The decompression buffer's size: the most a message may become.
#define VCM_DECOMPRESSED_BYTES 0xB000

struct CVoiceOptions {
  BOOL vo_bVoiceEnabled = TRUE;
  BOOL vo_bUsingPushToTalk = FALSE;
  FLOAT vo_fVoiceTransmitVolume = 1.0f;
  BOOL vo_bMicBoost = FALSE;
  FLOAT vo_fMicSensitivity = 0.5f;
  FLOAT vo_fVoiceReceiveVolume = 1.0f;
};

// A remote player whose voice is received.
class CVoiceChatPlayer {
public:
  INDEX vcp_iPlayer = -1;
  BOOL vcp_bMuted = FALSE;
  BOOL vcp_bBlocked = FALSE;                  // also keeps its voice silent
  CSoundChannel *vcp_pscChannel = nullptr;    // owned; made on the first message
  Ptr<CVoiceStreamingSound> vcp_pvssSound;

  CVoiceChatPlayer() = default;
  ~CVoiceChatPlayer();
  CVoiceChatPlayer(const CVoiceChatPlayer &) = delete;
  CVoiceChatPlayer &operator=(const CVoiceChatPlayer &) = delete;
};

class CVoiceChatManager {
public:
  CVoiceOptions vcm_voOptions;
  CSoundSyncList *vcm_psslList = nullptr;     // owned; made when the options are first applied
  BOOL vcm_bVoiceChatEnabled = FALSE;
  BOOL vcm_bLocalVoiceTest = FALSE;
  CDynamicContainer<CVoiceChatPlayer, true> vcm_cvcpPlayers;
  CSoundChannel *vcm_pscLoopBack = nullptr;   // owned; the local voice test's
  CMicrophoneMixer *vcm_pmmMixer = nullptr;   // owned; open while the manager lives
  UBYTE vcm_aubDecompressed[VCM_DECOMPRESSED_BYTES];

  CVoiceChatManager();
  ~CVoiceChatManager();
  CVoiceChatManager(const CVoiceChatManager &) = delete;
  CVoiceChatManager &operator=(const CVoiceChatManager &) = delete;

  // Stores the options and applies them: the received voice's volume, the
  // microphone's level and boost, the sound list, and the platform's
  // recording (on with voice enabled and push-to-talk off).
  void ApplyVoiceOptions(const CVoiceOptions &vo);
  // The record of a remote player, made when there is none.
  CVoiceChatPlayer &AddPlayer(INDEX iPlayer);
  CVoiceChatPlayer *FindPlayer(INDEX iPlayer);
  // Plays a received message on its player's voice: the first message of
  // a player starts playback, later ones only append. Muted and blocked
  // players, a disabled voice chat and the local voice test drop it.
  void ReceiveVoiceData(const CNMVoiceData &nmvd);
};
