#pragma once
// CMissionObjectiveEntity: an invisible marker that stands for one task of
// a level. Level scripts give it (Activate), accomplish it (MarkDone) or
// fail it (MarkFailed); it keeps its state and its rendering index, the
// order in which objectives were given, which the HUD reads from the world
// information's list. The state goes to clients and into chapter saves.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Sound/Resources/BaseSound.h"

class CSoundSource;
class CEditorPrimitiveRenderable;

enum MissionObjectiveState : SLONG {
  MOS_NONE = 0,
  MOS_ACTIVATED = 1,
  MOS_ACCOMPLISHED = 2,
  MOS_FAILED = 3,
};

class CMissionObjectiveProperties : public SBaseProperties {
public:
  BOOL ep_bVisibleOnScanner = TRUE;
  CTransString ep_strObjAdded;
  CTransString ep_strObjAddedToSay;
  FLOAT ep_fObjAddedStay = 2.0f;
  Ptr<CBaseSound> ep_pbsObjAdded;
  CTransString ep_strObjAccomplishedToSay;
  FLOAT ep_fObjAccomplishedStay = 2.0f;
  Ptr<CBaseSound> ep_pbsObjAccomplishedOverride;
  BOOL ep_bNotifyObjAccomplished = FALSE;
  BOOL ep_bPlayHappyMusic = TRUE;
  FLOAT ep_fHappyMusicPeriod = 0.0f;
  CTransString ep_strObjFailedToSay;
  FLOAT ep_fObjFailedStay = 2.0f;
  Ptr<CBaseSound> ep_pbsObjFailedOverride;
  BOOL ep_bNotifyObjFailed = FALSE;
  BOOL ep_bPlaySadMusic = TRUE;
  FLOAT ep_fSadMusicPeriod = 0.0f;
  FLOAT ep_fOrvantaIconAppearingPeriod = 0.0f;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CMissionObjectiveEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // run time only
  // Where it was placed, kept so that the marker can be made again when the
  // entity comes from a world file or a saved game.
  QuatVect en_qvPlaced = QuatVect::Identity();
  MissionObjectiveState en_mosMissionObjectiveState = MOS_NONE;
  MissionObjectiveState en_mosNetMissionObjectiveState = MOS_NONE;  // replicated copy
  BOOL en_bNeverReceivedUpdate = TRUE;
  INDEX en_iRenderingIndex = -1;  // -1 until the objective is given
  // The texts, their periods and sounds and the scanner flag are the HUD's
  // and the scanner's to show; nothing here does.
  BOOL en_bVisibleOnScanner = TRUE;
  CTransString en_strObjAdded;
  CTransString en_strObjAddedToSay;
  FLOAT en_fObjAddedStay = 2.0f;
  Ptr<CBaseSound> en_pbsObjAdded;
  CTransString en_strObjAccomplishedToSay;
  FLOAT en_fObjAccomplishedStay = 2.0f;
  Ptr<CBaseSound> en_pbsObjAccomplished;  // null when not overridden
  CTransString en_strObjFailedToSay;
  FLOAT en_fObjFailedStay = 2.0f;
  Ptr<CBaseSound> en_pbsObjFailed;  // null when not overridden
  BOOL en_bPlayHappyMusic = TRUE;
  // Delays from the music's start to the notification.
  FLOAT en_fHappyMusicPeriod = 0.0f;
  BOOL en_bPlaySadMusic = TRUE;
  FLOAT en_fSadMusicPeriod = 0.0f;
  FLOAT en_fOrvantaIconAppearingPeriod = 0.0f;
  Handle<CSoundSource> en_hss;  // run time only
  // Nothing chooses these yet: without them no music plays.
  Ptr<CBaseSound> en_pbsHappyMusic;
  Ptr<CBaseSound> en_pbsSadMusic;
  BOOL en_bNotifyObjAccomplished = FALSE;
  BOOL en_bNotifyObjFailed = FALSE;

  ~CMissionObjectiveEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // An objective read from a file gets its marker (and its music's source)
  // at the kept placement.
  void OnWorldStarted(void) override;
  // The marker's placement; the identity (with an information line)
  // without it.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  void OnShutDown(void) override;
  // Stores the state and runs its step at the world's next think.
  virtual void SetState(MissionObjectiveState mos);

  // ---- Script-callable ----
  // Waits, a think at a time, for the game information; nothing more.
  void StateActivate(void);
  // Plays the music and schedules the notification when the objective has
  // something to say, notifies and has music.
  void StateAccomplished(void);
  void StateFailed(void);
  // Gives the objective: it takes the next rendering index (each call).
  void Activate(void);
  // Never given before, the objective first takes the next index.
  void MarkDone(void);
  void MarkFailed(void);
  void OnOrvantaIconAppearedAfterActivation(void);
  void OnOrvantaIconAppearedAfterAccomplished(void);
  void OnOrvantaIconAppearedAfterFailed(void);
  void SendAccomplishedNotification(void);
  void SendFailedNotification(void);
  void SpeechFinished(void);

private:
  void TakeNextRenderingIndex(void);
  // The marker box at the kept placement and the music's source, in place
  // of any before.
  void MakeMarker(void);
  // The music of the outcome, once, when all its conditions hold; then its
  // notification after the music's period.
  void PlayOutcome(BOOL bAccomplished);
};
