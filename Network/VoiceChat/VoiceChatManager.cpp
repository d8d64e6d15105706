/*
 * Moves voice between a recorder, the network and the sound system under the user's voice options.
 * SetVoiceOptions comes first, since it creates the sound list that playback and the microphone
 * test need. Step then announces changes of the voice setting, reads the recorder, and queues what
 * passes activation as a message or plays it back during a test. ReceiveVoiceData goes the other
 * way, onto a channel kept in the sender's table entry. Both paths share one sample buffer, so its
 * content lasts only within a call.
 */
#include "Network/VoiceChat/VoiceChatManager.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Platform/Audio/MicrophoneMixer.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreVoice.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

BOOL vo_bVoiceEnabled = TRUE;
BOOL vo_bUsingPushToTalk = TRUE;
// Matters only without push to talk: 0 asks for the loudest voice, 1 lets everything through.
FLOAT vo_fMicSensitivity = 0.0f;
BOOL vo_bMicBoost = TRUE;
FLOAT vo_fVoiceTransmitVolume = 1.0f;
FLOAT vo_fVoiceReceiveVolume = 0.7f;

namespace {

// The running store service's recording; without a service every call trips
// the code guard once at its site and does nothing.
class CVoiceStoreRecorder : public IVoiceRecorder {
public:
  void StartRecording(void) override {
    CStoreService *pss = stoGetService();
    if (CODEGUARD_CHECK(pss == nullptr)) return;
    pss->Voice().StartVoiceRecording();
  }
  void StopRecording(void) override {
    CStoreService *pss = stoGetService();
    if (CODEGUARD_CHECK(pss == nullptr)) return;
    pss->Voice().StopVoiceRecording();
  }
  INDEX GetAvailableVoice(ULONG &ulCompressed) override {
    // Cleared first, so a caller finds no voice waiting when there is no service.
    ulCompressed = 0;
    CStoreService *pss = stoGetService();
    if (CODEGUARD_CHECK(pss == nullptr)) return STO_VOICE_NOT_INITIALIZED;
    return pss->Voice().GetAvailableVoice(ulCompressed);
  }
  INDEX GetVoice(void *pvCompressed, ULONG ulCompressedSize, ULONG &ulCompressedWritten, void *pvSamples,
                 ULONG ulSamplesSize, ULONG &ulSamplesWritten) override {
    ulCompressedWritten = ulSamplesWritten = 0;
    CStoreService *pss = stoGetService();
    if (CODEGUARD_CHECK(pss == nullptr)) return STO_VOICE_NOT_INITIALIZED;
    // A null sample buffer asks for the compressed bytes alone, which is how StepRecording
    // discards an oversized backlog.
    return pss->Voice().GetVoice(TRUE, pvCompressed, ulCompressedSize, ulCompressedWritten, pvSamples != nullptr,
                                 pvSamples, ulSamplesSize, ulSamplesWritten);
  }
  void SetSpeaking(BOOL bSpeaking) override {
    CStoreService *pss = stoGetService();
    if (CODEGUARD_CHECK(pss == nullptr)) return;
    pss->SetInGameVoiceSpeaking(bSpeaking);
  }
};

// Holds no state and looks the service up on each call, so every manager made without a recorder
// can share it.
CVoiceStoreRecorder voice_vsrStore;

// The local user's identifier: the local entry's, else the service's.
UQUAD VoiceLocalUser(const CSteamPlayerTable *ppt) {
  if (ppt != nullptr) {
    if (const CSteamPlayer *psp = ppt->FindLocal()) return psp->sp_uqUser;
  }
  const CStoreService *pss = stoGetService();
  return pss != nullptr ? pss->GetUserID() : 0;
}

// A channel of the list with a new voice sound playing on it.
void VoiceStartPlayback(CSoundSyncList *pssl, CSoundChannel *&psc, Ptr<CVoiceStreamingSound> &pvss) {
  // An existing channel is kept and only gets a new sound, so starting the microphone test twice
  // does not make a second channel.
  if (psc == nullptr) {
    psc = memNewTypedObject<CSoundChannel>(mdTypeOf<CSoundChannel>());
    psc->sc_hsslList = Handle<CSoundSyncList>(pssl);
  }
  pvss = new (mdTypeOf<CVoiceStreamingSound>()) CVoiceStreamingSound;
  psc->Play(pvss.Get(), SCF_VOICECOMM);
}

}  // namespace

// Both fields are cleared with the channel, because ReceiveVoiceData takes a null channel as the
// sign to start playback anew.
void vcmStopPlayerVoice(CSteamPlayer &sp) {
  if (sp.sp_pscVoiceChannel != nullptr) obDeleteObject(sp.sp_pscVoiceChannel);
  sp.sp_pscVoiceChannel = nullptr;
  sp.sp_pvssVoice = nullptr;
}

// Returns the loudest sample of 16-bit little-endian sound as 0 to 1. The bytes 00 40 give 16384,
// and 16384 / 32767 is about 0.5. No bytes give 0, and an odd last byte is ignored.
FLOAT vcmPeakLevel(const UBYTE *pubSamples, ULONG ulBytes) {
  INDEX iPeak = 0;
  for (ULONG ul = 0; ul + 1 < ulBytes; ul += 2) {
    const SWORD sw = (SWORD)(UWORD)(pubSamples[ul] | (pubSamples[ul + 1] << 8));
    iPeak = std::max(iPeak, (INDEX)std::abs((INDEX)sw));
  }
  // The lowest sample, -32768, has a magnitude of 32768 and would come out just above 1 without
  // the limit.
  return std::min(1.0f, (FLOAT)iPeak / 32767.0f);
}

// A recorder passed in stays the caller's: the destructor uses it to stop recording but never
// deletes it, so it must outlive the manager.
CVoiceChatManager::CVoiceChatManager(CSteamGameEnvInterface *psgei, IVoiceRecorder *pvr)
    : vcm_psgeiEnvironment(psgei), vcm_pvrRecorder(pvr != nullptr ? pvr : &voice_vsrStore) {
  memset(vcm_aubSamples, 0, sizeof(vcm_aubSamples));
  vcm_pmmMixer = memNewObject<CMicrophoneMixer>();
}

// The environment and its player table must still exist here, since the players' voice channels
// are reached through them.
CVoiceChatManager::~CVoiceChatManager() {
  if (vcm_bRecording) StopRecording();
  // Every channel leaves the list before the list goes.
  if (CSteamPlayerTable *ppt = Players()) {
    for (INDEX i = 0; i < ppt->ppt_cspPlayers.Count(); i++) vcmStopPlayerVoice(*ppt->ppt_cspPlayers[i]);
  }
  if (vcm_pscTest != nullptr) obDeleteObject(vcm_pscTest);
  vcm_pscTest = nullptr;
  vcm_pvssTest = nullptr;
  if (vcm_psslList != nullptr) obDeleteObject(vcm_psslList);
  vcm_psslList = nullptr;
  memDeleteObject(vcm_pmmMixer);
}

CSteamPlayerTable *CVoiceChatManager::Players(void) const {
  return vcm_psgeiEnvironment != nullptr ? vcm_psgeiEnvironment->sgei_pptPlayers : nullptr;
}

void CVoiceChatManager::StartRecording(void) {
  vcm_pvrRecorder->StartRecording();
  vcm_bRecording = TRUE;
}

void CVoiceChatManager::StopRecording(void) {
  vcm_pvrRecorder->StopRecording();
  vcm_bRecording = FALSE;
}

// Applies all options at once and may be called again at any change. The sound list is made on the
// first call and then kept, as the channels refer to it. Recording runs from here only with voice
// enabled and push to talk off; StepRecording later stops it outside a game.
void CVoiceChatManager::SetVoiceOptions(BOOL bEnabled, BOOL bPushToTalk, FLOAT fSensitivity, BOOL bBoost,
                                        FLOAT fTransmitVolume, FLOAT fReceiveVolume) {
  vcm_bVoiceEnabled = bEnabled;
  vcm_bPushToTalk = bPushToTalk;
  // A setting out of range (or not a number) is held to what activation can use.
  vcm_fSensitivity = std::isfinite(fSensitivity) ? std::clamp(fSensitivity, 0.0f, 1.0f) : 0.0f;
  snd_fVoiceCommVolume = fReceiveVolume;
  vcm_pmmMixer->SetVolume(fTransmitVolume);
  vcm_bMicrophoneAvailable = vcm_pmmMixer->SetBoost(bBoost);
  if (vcm_psslList == nullptr) vcm_psslList = new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  if (!bEnabled || bPushToTalk) {
    StopRecording();
  } else {
    StartRecording();
  }
}

void CVoiceChatManager::StartVoiceTransmit(void) {
  if (!vcm_bPushToTalk) return;
  StartRecording();
  vcm_pvrRecorder->SetSpeaking(TRUE);
}

void CVoiceChatManager::StopVoiceTransmit(void) {
  if (!vcm_bPushToTalk) return;
  StopRecording();
  vcm_pvrRecorder->SetSpeaking(FALSE);
}

// Plays the user's own voice back. While the test flag is set, StepRecording sends nothing and
// ReceiveVoiceData drops the other players' voice.
void CVoiceChatManager::StartMicrophoneTest(void) {
  if (CODEGUARD_CHECK(vcm_psslList == nullptr)) return;
  vcm_bMicrophoneTest = TRUE;
  VoiceStartPlayback(vcm_psslList, vcm_pscTest, vcm_pvssTest);
  StartRecording();
  vcm_pvrRecorder->SetSpeaking(TRUE);
}

void CVoiceChatManager::StopMicrophoneTest(void) {
  vcm_bMicrophoneTest = FALSE;
  vcm_fMicrophoneLevel = 0.0f;
  if (vcm_pscTest != nullptr) obDeleteObject(vcm_pscTest);
  vcm_pscTest = nullptr;
  vcm_pvssTest = nullptr;
  // Recording goes on after the test only where voice activation needs it; with push to talk it
  // waits for the next StartVoiceTransmit.
  if (!vcm_bVoiceEnabled || vcm_bPushToTalk) StopRecording();
  vcm_pvrRecorder->SetSpeaking(FALSE);
}

BOOL CVoiceChatManager::IsTalking(const CSteamPlayer &sp) const {
  const Time tmNow = timGetRealTime();
  // The local player's voice is not played in a game, so the time of the last message sent stands
  // in for it. For others, the end of the sound data received so far decides.
  if (sp.sp_bLocal) return tmNow - vcm_tmLastSend < timFromSeconds(VCM_TALKING_SECONDS);
  const CVoiceStreamingSound *pvss = sp.sp_pvssVoice.Get();
  return pvss != nullptr && pvss->vss_tmDataEnd > tmNow;
}

INDEX CVoiceChatManager::GetPlayerVoiceState(INDEX iPlayer) const {
  if (!vcm_bVoiceEnabled) return VCM_STATE_NONE;
  const CSteamPlayerTable *ppt = Players();
  const CSteamPlayer *psp = ppt != nullptr ? ppt->FindByPlayer(iPlayer) : nullptr;
  if (psp == nullptr || !psp->sp_bUsingVoice) return VCM_STATE_NONE;
  // Muted is tested before talking, so a muted player never shows as talking.
  if (psp->sp_bMutedByUs) return VCM_STATE_MUTED;
  return IsTalking(*psp) ? VCM_STATE_TALKING : VCM_STATE_SILENT;
}

void CVoiceChatManager::SetPlayerMuted(INDEX iPlayer, BOOL bMuted) {
  CSteamPlayerTable *ppt = Players();
  CSteamPlayer *psp = ppt != nullptr ? ppt->FindByPlayer(iPlayer) : nullptr;
  if (psp == nullptr) return;
  // The flag is set before any message goes out, so ReceiveVoiceData drops this player's voice at
  // once, even where no network interface exists.
  psp->sp_bMutedByUs = bMuted;
  // Outside a game there is nobody to tell.
  if (netGetNetworkInterface() == nullptr) return;
  const UQUAD uqLocal = VoiceLocalUser(ppt);
  if (bMuted) {
    CNMVoiceMute nmvm;
    nmvm.SetUsers(uqLocal, psp->sp_uqUser);
    netQueueMessage(nmvm);
  } else {
    CNMVoiceUnmute nmvu;
    nmvu.SetUsers(uqLocal, psp->sp_uqUser);
    netQueueMessage(nmvu);
  }
}

// Decides whether a piece of recorded sound is sent. The peak must exceed (1 - sensitivity) times
// VCM_ACTIVATION_PEAK: at 0.75 a quarter of that constant is enough, at 0 all of it is needed.
// Push to talk and full sensitivity skip the measurement.
BOOL CVoiceChatManager::PassesActivation(ULONG ulSampleBytes, const Time &tmNow) {
  if (vcm_bPushToTalk || vcm_fSensitivity >= 1.0f) return TRUE;
  const FLOAT fPeak = vcmPeakLevel(vcm_aubSamples, ulSampleBytes);
  if (fPeak > (1.0f - vcm_fSensitivity) * VCM_ACTIVATION_PEAK) {
    // Each loud piece renews the hold, so quiet word endings and short pauses after it still pass
    // instead of being cut out.
    vcm_tmSpeakingUntil = tmNow + timFromSeconds(VCM_ACTIVATION_HOLD_SECONDS);
    return TRUE;
  }
  return tmNow < vcm_tmSpeakingUntil;
}

void CVoiceChatManager::StepRecording(const Time &tmNow) {
  CNetworkInterface *pni = netGetNetworkInterface();
  // The test manages recording itself and must work outside a game, where the branch below would
  // stop it.
  if (!vcm_bMicrophoneTest) {
    // A server counts as in a game at once, a client only when connected. Push to talk is never
    // started here, but it is stopped when the game ends.
    const BOOL bInGame = pni != nullptr && (pni->IsServer() || (pni->IsClient() && pni->IsConnected()));
    if (!vcm_bRecording && !vcm_bPushToTalk && bInGame) {
      StartRecording();
    } else if (vcm_bRecording && !bInGame) {
      StopRecording();
    }
  }
  // The recorder is asked even when vcm_bRecording is off, so voice it still reports after a
  // push-to-talk release is sent too.
  ULONG ulAvailable = 0;
  if (vcm_pvrRecorder->GetAvailableVoice(ulAvailable) != STO_VOICE_OK || ulAvailable == 0) return;
  if (ulAvailable >= VCM_MAX_READ_BYTES) {
    // More than a message carries: taken and dropped, so that the next read
    // starts fresh.
    std::vector<UBYTE> aubDropped(ulAvailable);
    ULONG ulTaken = 0, ulNoSamples = 0;
    vcm_pvrRecorder->GetVoice(aubDropped.data(), ulAvailable, ulTaken, nullptr, 0, ulNoSamples);
    return;
  }
  UBYTE aubCompressed[NMVD_MAX_BYTES];
  ULONG ulCompressed = 0, ulSamples = 0;
  // The samples fetched here serve only to measure loudness for activation; the compressed bytes
  // are what is sent or decoded.
  if (vcm_pvrRecorder->GetVoice(aubCompressed, sizeof(aubCompressed), ulCompressed, vcm_aubSamples,
                                sizeof(vcm_aubSamples), ulSamples) != STO_VOICE_OK) {
    return;
  }
  // The recorder never writes past the buffers; counts beyond them are not trusted.
  if (CODEGUARD_CHECK(ulCompressed > sizeof(aubCompressed) || ulSamples > sizeof(vcm_aubSamples))) return;
  if (ulCompressed == 0) return;
  if (!PassesActivation(ulSamples, tmNow)) return;

  if (vcm_bMicrophoneTest) {
    ULONG ulWritten = 0;
    // Decoding the compressed bytes overwrites the samples measured above, so the test plays what
    // a listener would hear after compression.
    if (vcm_psgeiEnvironment->DecompressVoice(aubCompressed, ulCompressed, vcm_aubSamples, sizeof(vcm_aubSamples),
                                              ulWritten) != GEV_VOICE_OK) {
      return;
    }
    if (CODEGUARD_CHECK(ulWritten > sizeof(vcm_aubSamples))) return;
    vcm_fMicrophoneLevel = vcmPeakLevel(vcm_aubSamples, ulWritten) * snd_fVoiceCommVolume;
    if (vcm_pvssTest.Get() != nullptr) vcm_pvssTest->AppendData(vcm_aubSamples, (SLONG)ulWritten);
    return;
  }
  // Voice that nobody could attribute is not sent.
  if (pni == nullptr || vcm_iLocalPlayer < 0) return;
  // IsTalking reads this time for the local player, so it is set only once the voice is certain to
  // be queued.
  vcm_tmLastSend = tmNow;
  CNMVoiceData nmvd;
  nmvd.SetVoiceData(vcm_iLocalPlayer, (INDEX)ulCompressed, aubCompressed);
  netQueueMessage(nmvd);
}

void CVoiceChatManager::Step(void) {
  const Time tmNow = timGetRealTime();
  CSteamPlayerTable *ppt = Players();
  CSteamPlayer *pspLocal = ppt != nullptr ? ppt->FindLocal() : nullptr;
  // The local entry is made when the local player joins: its index is ours.
  if (pspLocal != nullptr) vcm_iLocalPlayer = pspLocal->sp_iPlayer;
  // The table entry holds the last announced setting, so a message goes out only on a change.
  // Without a network interface the entry stays as it was, and a later step makes the
  // announcement.
  if (pspLocal != nullptr && pspLocal->sp_bUsingVoice != vcm_bVoiceEnabled && netGetNetworkInterface() != nullptr) {
    pspLocal->sp_bUsingVoice = vcm_bVoiceEnabled;
    CNMUsingVoice nmuv;
    nmuv.Set(pspLocal->sp_iPlayer, pspLocal->sp_uqUser, vcm_bVoiceEnabled);
    netQueueMessage(nmuv);
  }
  if (vcm_bVoiceEnabled) StepRecording(tmNow);
  // Runs even with voice disabled, so channels already playing are still updated.
  if (vcm_psslList != nullptr) vcm_psslList->Update(tmNow);
}

void CVoiceChatManager::ReceiveVoiceData(const CNMVoiceData &nmvd) {
  if (CODEGUARD_CHECK(vcm_psslList == nullptr)) return;
  if (!vcm_bVoiceEnabled || vcm_bMicrophoneTest) return;
  CSteamPlayerTable *ppt = Players();
  CSteamPlayer *psp = ppt != nullptr ? ppt->FindByPlayer(nmvd.nmvd_iPlayer) : nullptr;
  // One's own voice comes back only through the microphone test.
  if (psp == nullptr || psp->sp_bLocal || psp->sp_bMutedByUs || psp->sp_bHasMutedUs) return;
  // The channel is made at a player's first accepted voice and reused until vcmStopPlayerVoice
  // clears it.
  if (psp->sp_pscVoiceChannel == nullptr) VoiceStartPlayback(vcm_psslList, psp->sp_pscVoiceChannel, psp->sp_pvssVoice);
  ULONG ulWritten = 0;
  // A player found above came from the environment's table, so the environment is not null here.
  const INDEX iResult = vcm_psgeiEnvironment->DecompressVoice(nmvd.nmvd_aubData, nmvd.nmvd_ubSize, vcm_aubSamples,
                                                              sizeof(vcm_aubSamples), ulWritten);
  if (iResult != GEV_VOICE_OK) {
    conError("Error decompressing Steam voice data (%1)!\n", iResult);
    return;
  }
  if (CODEGUARD_CHECK(ulWritten > sizeof(vcm_aubSamples))) return;
  psp->sp_pvssVoice->AppendData(vcm_aubSamples, (SLONG)ulWritten);
}

void voApplyVoiceOptions(CGameEnvInterface &gei) {
  gei.SetVoiceOptions(vo_bVoiceEnabled, vo_bUsingPushToTalk, vo_fMicSensitivity, vo_bMicBoost,
                      vo_fVoiceTransmitVolume, vo_fVoiceReceiveVolume);
}

// Runs when one of the variables below changes and applies all six together. Without a current
// environment it does nothing, and the variables keep their values.
void voUpdateVoiceOptions(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei != nullptr) voApplyVoiceOptions(*pgei);
}

namespace {
constexpr ULONG ulVoiceSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
// The function is named by a string, so renaming it means changing this text as well.
constexpr SDeclHint _adhVoiceUpdate[] = {{"onChange_func", "voUpdateVoiceOptions"}};
constexpr SDeclRecord _adrVoiceChat[] = {
  MD_FUNCTION(0, voUpdateVoiceOptions, "void"),
  MD_GLOBAL(vo_bVoiceEnabled, "BOOL").Flags(ulVoiceSavedCvar).Hints(_adhVoiceUpdate),
  MD_GLOBAL(vo_bUsingPushToTalk, "BOOL").Flags(ulVoiceSavedCvar).Hints(_adhVoiceUpdate),
  MD_GLOBAL(vo_fMicSensitivity, "FLOAT").Flags(ulVoiceSavedCvar).Hints(_adhVoiceUpdate),
  MD_GLOBAL(vo_bMicBoost, "BOOL").Flags(ulVoiceSavedCvar).Hints(_adhVoiceUpdate),
  MD_GLOBAL(vo_fVoiceTransmitVolume, "FLOAT").Flags(ulVoiceSavedCvar).Hints(_adhVoiceUpdate),
  MD_GLOBAL(vo_fVoiceReceiveVolume, "FLOAT").Flags(ulVoiceSavedCvar).Hints(_adhVoiceUpdate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Network/VoiceChat/VoiceChatManager", _adrVoiceChat);
