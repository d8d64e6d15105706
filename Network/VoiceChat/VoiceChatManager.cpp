#include "Network/VoiceChat/VoiceChatManager.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Platform/Audio/MicrophoneMixer.h"

CVoiceChatPlayer::~CVoiceChatPlayer() {
  if (vcp_pscChannel != nullptr) obDeleteObject(vcp_pscChannel);
}

CVoiceChatManager::CVoiceChatManager() { vcm_pmmMixer = memNewObject<CMicrophoneMixer>(); }

CVoiceChatManager::~CVoiceChatManager() {
  // The channels leave the list before it goes.
  if (vcm_pscLoopBack != nullptr) obDeleteObject(vcm_pscLoopBack);
  vcm_cvcpPlayers.DeleteAll();
  if (vcm_psslList != nullptr) obDeleteObject(vcm_psslList);
  memDeleteObject(vcm_pmmMixer);
}

void CVoiceChatManager::ApplyVoiceOptions(const CVoiceOptions &vo) {
  vcm_voOptions = vo;
  vcm_bVoiceChatEnabled = vo.vo_bVoiceEnabled;
  snd_fVoiceCommVolume = vo.vo_fVoiceReceiveVolume;
  vcm_pmmMixer->SetVolume(vo.vo_fMicSensitivity);
  vcm_pmmMixer->SetBoost(vo.vo_bMicBoost);
  if (vcm_psslList == nullptr) vcm_psslList = new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CGameEnvInterface *pgei = genvGetCurrent();
  if (vo.vo_bVoiceEnabled && !vo.vo_bUsingPushToTalk) {
    pgei->StartVoiceTransmit();
  } else {
    pgei->StopVoiceTransmit();
  }
}

CVoiceChatPlayer *CVoiceChatManager::FindPlayer(INDEX iPlayer) {
  for (INDEX i = 0; i < vcm_cvcpPlayers.Count(); i++) {
    if (vcm_cvcpPlayers[i]->vcp_iPlayer == iPlayer) return vcm_cvcpPlayers[i];
  }
  return nullptr;
}

CVoiceChatPlayer &CVoiceChatManager::AddPlayer(INDEX iPlayer) {
  if (CVoiceChatPlayer *pvcp = FindPlayer(iPlayer)) return *pvcp;
  CVoiceChatPlayer *pvcp = memNewObject<CVoiceChatPlayer>();
  pvcp->vcp_iPlayer = iPlayer;
  vcm_cvcpPlayers.Add(pvcp);
  return *pvcp;
}

void CVoiceChatManager::ReceiveVoiceData(const CNMVoiceData &nmvd) {
  if (CODEGUARD_CHECK(vcm_psslList == nullptr)) return;
  if (vcm_bLocalVoiceTest || !vcm_bVoiceChatEnabled) return;
  CVoiceChatPlayer *pvcp = FindPlayer(nmvd.nmvd_iPlayer);
  if (pvcp == nullptr || pvcp->vcp_bMuted || pvcp->vcp_bBlocked) return;
  if (pvcp->vcp_pscChannel == nullptr) {
    pvcp->vcp_pscChannel = memNewTypedObject<CSoundChannel>(mdTypeOf<CSoundChannel>());
    pvcp->vcp_pscChannel->sc_hsslList = Handle<CSoundSyncList>(vcm_psslList);
    pvcp->vcp_pvssSound = new (mdTypeOf<CVoiceStreamingSound>()) CVoiceStreamingSound;
    pvcp->vcp_pscChannel->Play(pvcp->vcp_pvssSound.Get(), SCF_VOICECOMM);
  }
  ULONG ulWritten = 0;
  const INDEX iResult = genvGetCurrent()->DecompressVoice(nmvd.nmvd_aubData, nmvd.nmvd_ubSize, vcm_aubDecompressed,
                                                          sizeof(vcm_aubDecompressed), ulWritten);
  if (iResult != 0) {
    conError("Error decompressing Steam voice data (%1)!\n", iResult);
    return;
  }
  // The platform never writes past the buffer; a count beyond it is not trusted.
  if (CODEGUARD_CHECK(ulWritten > sizeof(vcm_aubDecompressed))) return;
  pvcp->vcp_pvssSound->AppendData(vcm_aubDecompressed, (SLONG)ulWritten);
}
