#pragma once
// CSecretEntity: an invisible marker at a hidden spot of a level. A level
// script declares it found (MarkFulfilled) with the finder; the first time
// counts it in the statistics, records it with the game information for
// chapter restarts and plays a short piece of music there. Found once; the
// state is replicated to clients and kept in chapter saves.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Sound/Resources/BaseSound.h"

class CSoundSource;
class CEditorPrimitiveRenderable;
class CPlayerPuppetEntity;

enum SecretEntityState : SLONG {
  SES_NONE = 0,
  SES_FULFILLED = 1,
};

#define SECRET_SPEECH_SOUND "VEDOContent/BrovikVimo/Sounds/Lorrin/Lorrin_Secret_Found.wav"
#define SECRET_HAPPY_MUSIC "VEDOContent/BrovikVimo/Music/Lorrin/Secret_Found.wav"

class CSecretProperties : public SBaseProperties {
public:
  CTransString ep_strMessage;
  FLOAT ep_fMessageStay = 3.0f;
  BOOL ep_bPlayHappyMusic = TRUE;
  FLOAT ep_fHappyMusicPeriod = 0.0f;
  FLOAT ep_fOrvantaIconAppearingPeriod = 0.0f;
  Ptr<CBaseSound> ep_pbsOverrideSpeechSound;

  CSecretProperties();
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CSecretEntity : public SBaseEntity {
public:
  // The message, its stay, the speech and the icon period are kept for
  // whoever wants to show them; nothing here does.
  CTransString en_strMessage;
  FLOAT en_fMessageStay = 3.0f;
  BOOL en_bPlayHappyMusic = TRUE;
  // Delay from the music's start to the notification.
  FLOAT en_fHappyMusicPeriod = 0.0f;
  FLOAT en_fOrvantaIconAppearingPeriod = 0.0f;
  Ptr<CBaseSound> en_pbsSpeechSound;
  Handle<CEditorPrimitiveRenderable> en_hre;   // run time only
  Handle<CEditorPrimitiveRenderable> en_hre1;  // run time only, child of en_hre
  SecretEntityState en_sesState = SES_NONE;
  SecretEntityState en_sesNetState = SES_NONE;  // replicated copy
  Handle<CPlayerPuppetEntity> en_henFinder;
  Ptr<CBaseSound> en_pbsHappyMusic;
  Handle<CSoundSource> en_hss;  // run time only
  BOOL en_bNeverReceivedUpdate = TRUE;

  CSecretEntity();
  ~CSecretEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The marker's placement; the identity (with an information line)
  // without it.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  void OnShutDown(void) override;
  // Every secret of the level adds one to the level's total.
  void ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL bThroughDeathSpawner) override;
  // Fulfilled: the fulfilment runs at the world's next think.
  virtual void SetState(SecretEntityState ses);

  // ---- Script-callable ----
  // Records the secret for chapter restarts and plays the music at it for
  // the finder (the closest living player when the finder is gone).
  void StateFulfilled(void);
  void SendSecretFulfilledNotification(void);
  void OnOrvantaIconAppeared(void);
  void SpeechFinished(void);
  // Declares the secret found by the player; once only.
  void MarkFulfilled(const Handle<CPlayerPuppetEntity> &henPlayer);

private:
  void DeleteAspects(void);
};
