#pragma once
// The switch: a static model that works as a lever or button. Turned on it
// sends its event to its target and plays "SwitchOn"; turned off it sends
// its off event (to the off target, or else the target) and plays
// "SwitchOff". It cannot be used while its animation plays; a "once" switch
// stays on for good.
//
// Main thread only.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/World/Events/EntityEvents.h"

enum SwitchType : SLONG {
  SWT_ONCE = 0,
  SWT_ONOFF = 1,
};

class CVQ1SwitchProperties : public CStaticModelProperties {
public:
  EventEType ep_eetEvent = EET_START;
  EventEType ep_eetOffEvent = EET_IGNORE;
  SwitchType ep_swtType = SWT_ONOFF;

  CDataType *mdGetDataType(void) const override;
};

class CVQ1SwitchEntity : public CStaticModelEntity {
public:
  Handle<SBaseEntity> en_henTarget;     // receives the on event (and the off one without an off target)
  EventEType en_eetEvent = EET_START;
  Handle<SBaseEntity> en_henOffTarget;  // receives the off event
  EventEType en_eetOffEvent = EET_IGNORE;
  SwitchType en_swtType = SWT_ONOFF;
  BOOL en_bSwitchON = FALSE;
  Handle<SBaseEntity> en_henCaused;  // who last used the switch
  BOOL en_bUsable = FALSE;

  CDataType *mdGetDataType(void) const override;
  // The static model's set-up, then the type and the events.
  void OnCreate(CEntityProperties *pep) override;
  // Off and usable.
  void OnBoot(void) override;

  // Nothing when already on (off); else unusable until its animation has
  // played, sends the event and plays "SwitchOn" ("SwitchOff").
  void TurnOn(void);
  void TurnOff(void);
  // Plays the model's animation of that name once, when its model has it,
  // and schedules BecomeUsable after its length (at least 0.00001 s) unless
  // the switch is a turned-on "once" switch.
  void PlaySwitchAnim(const IDENT &idAnimation);
  // The scheduled call: usable again.
  void BecomeUsable(void);
};
