#pragma once
// Voice chat of the store environment: the local microphone recorded by the
// store, its compressed voice sent to the other players in CNMVoiceData
// messages (while push-to-talk is held, or while the voice is loud enough),
// received voice decompressed and played through the manager's own sound
// list (never positioned, at the voice chat's volume), muting, and the
// microphone test that plays one's own voice back.
//
// The players are the environment's player table (SteamPlayerTable.h):
// each entry carries its muting flags, its playback channel and its voice
// sound. The environment makes the manager at its start and steps it first
// in every frame:
//
//   psgei->sgei_pvcmVoice = new CVoiceChatManager(psgei);
//   voUpdateVoiceOptions();                  // the vo_ settings, once at start
//   psgei->sgei_pvcmVoice->Step();           // every frame
//   psgei->sgei_pvcmVoice->ReceiveVoiceData(nmvd);   // per received message
//
// Timers are real time (timGetRealTime), the clock the voice sounds keep
// their queues by. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Network/Messages/VoiceMessages.h"

class CGameEnvInterface;
class CMicrophoneMixer;
class CSoundChannel;
class CSoundSyncList;
class CVoiceStreamingSound;
class CSteamGameEnvInterface;
class CSteamPlayer;
class CSteamPlayerTable;

// The sample buffer's size: the most one block of voice may become.
#define VCM_SAMPLE_BYTES 0xB000
// A read of this many compressed bytes or more cannot travel in one message.
#define VCM_MAX_READ_BYTES (NMVD_MAX_BYTES + 1)
// Voice activation: the peak that opens it at sensitivity 0 (it scales down
// to 0 at sensitivity 1), and how long it stays open after the last loud read.
#define VCM_ACTIVATION_PEAK 0.05f
#define VCM_ACTIVATION_HOLD_SECONDS 0.5f
// The local player talks while its last voice left less than this ago.
#define VCM_TALKING_SECONDS 0.2f

// Answers of GetPlayerVoiceState.
#define VCM_STATE_NONE 0      // voice off, no entry, or the player uses no voice
#define VCM_STATE_SILENT 1
#define VCM_STATE_TALKING 2
#define VCM_STATE_MUTED 3     // muted by the local user

// The store's recording of the local microphone, as the manager uses it:
// the running store service's by default; tests give their own.
class IVoiceRecorder {
public:
  virtual ~IVoiceRecorder() = default;
  virtual void StartRecording(void) = 0;
  virtual void StopRecording(void) = 0;
  // STO_VOICE_ result; the compressed bytes waiting.
  virtual INDEX GetAvailableVoice(ULONG &ulCompressed) = 0;
  // Takes the waiting compressed bytes and, when a sample buffer is given,
  // the same speech as 16-bit samples.
  virtual INDEX GetVoice(void *pvCompressed, ULONG ulCompressedSize, ULONG &ulCompressedWritten, void *pvSamples,
                         ULONG ulSamplesSize, ULONG &ulSamplesWritten) = 0;
  // Tells the store whether the local user speaks in the game.
  virtual void SetSpeaking(BOOL bSpeaking) = 0;
};

class CVoiceChatManager {
public:
  CSteamGameEnvInterface *vcm_psgeiEnvironment;   // not owned
  BOOL vcm_bVoiceEnabled = FALSE;
  BOOL vcm_bPushToTalk = FALSE;
  FLOAT vcm_fSensitivity = 0.0f;                  // 0 to 1
  Time vcm_tmSpeakingUntil{-100 * TIM_ONESECOND}; // the end of the activation's hold
  BOOL vcm_bMicrophoneTest = FALSE;
  FLOAT vcm_fMicrophoneLevel = 0.0f;              // the test's last level
  INDEX vcm_iLocalPlayer = -1;                    // -1 until the local player joins
  Time vcm_tmLastSend{-100 * TIM_ONESECOND};
  CSoundSyncList *vcm_psslList = nullptr;         // owned; made by the first options
  CSoundChannel *vcm_pscTest = nullptr;           // owned; the microphone test's
  Ptr<CVoiceStreamingSound> vcm_pvssTest;
  UBYTE vcm_aubSamples[VCM_SAMPLE_BYTES];
  CMicrophoneMixer *vcm_pmmMixer = nullptr;       // owned; open while the manager lives
  BOOL vcm_bMicrophoneAvailable = FALSE;          // the mixer took the last settings
  BOOL vcm_bRecording = FALSE;
  IVoiceRecorder *vcm_pvrRecorder;                // not owned

  // Opens the microphone's mixer; recording stays off. Without a recorder the
  // store service's is used.
  explicit CVoiceChatManager(CSteamGameEnvInterface *psgei, IVoiceRecorder *pvr = nullptr);
  // Stops recording and every voice playback, releases the test's channel,
  // the sound list and the mixer.
  ~CVoiceChatManager();
  CVoiceChatManager(const CVoiceChatManager &) = delete;
  CVoiceChatManager &operator=(const CVoiceChatManager &) = delete;

  // The environment's player table (null before it is made).
  CSteamPlayerTable *Players(void) const;

  // Keeps enabled, push-to-talk and sensitivity; sets the received voice's
  // volume, the microphone's level and boost (the boost's answer tells
  // whether the microphone is available); makes the sound list when missing;
  // then records unless voice is off or push-to-talk is on.
  void SetVoiceOptions(BOOL bEnabled, BOOL bPushToTalk, FLOAT fSensitivity, BOOL bBoost, FLOAT fTransmitVolume,
                       FLOAT fReceiveVolume);
  // Push-to-talk pressed and released (nothing without push-to-talk).
  void StartVoiceTransmit(void);
  void StopVoiceTransmit(void);
  // Plays one's own recorded voice back on the test channel, and measures it.
  void StartMicrophoneTest(void);
  void StopMicrophoneTest(void);
  // The player's VCM_STATE_.
  INDEX GetPlayerVoiceState(INDEX iPlayer) const;
  // Whether the player of the entry talks now.
  BOOL IsTalking(const CSteamPlayer &sp) const;
  // Marks the player muted (or no longer) by us and tells the others.
  void SetPlayerMuted(INDEX iPlayer, BOOL bMuted);
  // The local player's index, from its join on (the step also takes it from
  // the table's local entry).
  void SetLocalPlayer(INDEX iPlayer) { vcm_iLocalPlayer = iPlayer; }

  // The frame's voice: announces whether the local player uses voice,
  // records, sends (or feeds the microphone test) and steps the sound list.
  void Step(void);
  // Plays a received message on its player's voice: the first message of a
  // player starts playback, later ones only append. A player muted either
  // way, a disabled voice chat and the microphone test drop it before it is
  // decompressed.
  void ReceiveVoiceData(const CNMVoiceData &nmvd);

private:
  void StartRecording(void);
  void StopRecording(void);
  // The frame's recording: reads what waits and sends it.
  void StepRecording(const Time &tmNow);
  // Whether a read of these samples is sent, by the voice activation.
  BOOL PassesActivation(ULONG ulSampleBytes, const Time &tmNow);
};

// Ends the voice playback of a player's entry: its channel is deleted and
// its sound let go.
void vcmStopPlayerVoice(CSteamPlayer &sp);
// The largest absolute 16-bit sample of the bytes as a fraction of 32767,
// clamped to 0..1 (an odd last byte is ignored).
FLOAT vcmPeakLevel(const UBYTE *pubSamples, ULONG ulBytes);

// The voice settings, saved between runs.
extern BOOL vo_bVoiceEnabled;
extern BOOL vo_bUsingPushToTalk;
extern FLOAT vo_fMicSensitivity;
extern BOOL vo_bMicBoost;
extern FLOAT vo_fVoiceTransmitVolume;
extern FLOAT vo_fVoiceReceiveVolume;
// Hands the vo_ settings to the current environment (SetVoiceOptions): run
// when any of them changes, and once at the store environment's start.
void voUpdateVoiceOptions(void);
// The same for an environment that is not (yet) the current one.
void voApplyVoiceOptions(CGameEnvInterface &gei);
