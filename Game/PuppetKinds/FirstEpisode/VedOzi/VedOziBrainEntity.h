#pragma once
// The Ved-Ozi's brain. While it executes marker commands, every think point
// carries out the action of the devil's current marker and steps along the
// chain when the action ends; otherwise the devil hunts through the usual
// brain machinery, roaring at least every ten seconds on the hunt and
// pausing six seconds in every twelve in its medium-power attack.

#include "Game/AI/Brains/BrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziEnumerations.h"

class CVQ1VedOziPuppetEntity;
class CVQ1VedOziMarkerEntity;

class CVQ1VedOziBrainProperties : public CBrainProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CVQ1VedOziBrainEntity : public CBrainEntity {
public:
  BOOL en_bExecutingMarkerCommands = FALSE;
  INDEX en_iWaitIdles = 0;      // idles left at a DAT_WAIT marker
  Time en_tmLastAngry{0};       // the last handled roar
  Time en_tmLastWalkTime{0};    // end of the current medium-power pause

  CDataType *mdGetDataType(void) const override;
  void OnBoot(void) override;
  void ThinkPoint(void) override;
  void OnGoalPointReached(void) override;
  // Only logged: the devil's wounds come through StartHealing.
  void OnWound(void) override;
  void OnMarkerReached(void) override;

  // A marker's (or a script's) command; the position is read by no command.
  void ExecuteDevilCommand(DevilCommandType dc, CEntity *penTarget, FLOAT fRadius, const Vector3f &vPosition);
  // The devil's first trigger: the first marker is served at once.
  void StartMarkerCommands(void);
  // The end of the city walk.
  void StartPlayerHunt(void);
  // The regeneration impulse: "Heal", then held in BS_BEING_WOUNDED without
  // AI moments, mover and rotation until that state is left.
  void StartHealing(void);
  // On to the current marker's next marker when there is one.
  void NextMarker(void);

  // The devil, or null when the brain drives another puppet.
  CVQ1VedOziPuppetEntity *GetVedOzi(void) const;

private:
  // The moment raised; its error logged when nothing handled it.
  BOOL RaiseMoment(const char *strMoment);
  void ThinkMarkerCommand(CVQ1VedOziPuppetEntity *pen);
};
