#pragma once
// The first-episode switch: a static model that works as a lever or button.
// Triggered, or started, it switches on: it sends its event to its target
// and plays "SwitchOn"; triggered again, or stopped, it switches off: it
// sends its off event (to the off target, or else the target) and plays
// "SwitchOff". Triggers are ignored while its animation plays and those by
// dead characters always; a "once" switch stays on until it is stopped.
// It keeps the whole static model, damage and destruction included, but
// not its activation: EActivate and EDeactivate do nothing on a switch.
//
//   SwitchEntity.cpp        set-up, switching on and off, the animations
//   SwitchEvents.cpp        the events
//   SwitchDeclarations.cpp  reflection and the repair after reading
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
  Handle<SBaseProperties> ep_hepTarget;  // the on event, and the off one without an off target
  EventEType ep_eetEvent = EET_START;
  Handle<SBaseProperties> ep_hepOffTarget;
  EventEType ep_eetOffEvent = EET_IGNORE;
  SwitchType ep_swtType = SWT_ONOFF;
  CString ep_strMessage;
  BOOL ep_bInvisible = FALSE;  // the model is shown only while editing

  CDataType *mdGetDataType(void) const override;
  // A type outside its range counts as on/off.
  void mdPostRead(void) override;
};

class CVQ1SwitchEntity : public CStaticModelEntity {
public:
  Handle<SBaseEntity> en_henTarget;     // receives the on event (and the off one without an off target)
  EventEType en_eetEvent = EET_START;
  Handle<SBaseEntity> en_henOffTarget;  // receives the off event
  EventEType en_eetOffEvent = EET_IGNORE;
  SwitchType en_swtType = SWT_ONOFF;
  CString en_strMessage;  // kept as data; the switch never reads it
  BOOL en_bSwitchON = FALSE;         // replicated
  Handle<SBaseEntity> en_henCaused;  // who last used the switch
  BOOL en_bUsable = FALSE;           // replicated

  CDataType *mdGetDataType(void) const override;
  // A type outside its range counts as on/off.
  void mdPostRead(void) override;
  // The static model's set-up, then the type, the events and the message;
  // an invisible switch's model is shown only while editing.
  void OnCreate(CEntityProperties *pep) override;
  // The static model's update, then the targets.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Always replicated as placed.
  ENetBehavior GetNetBehavior(void) const override;
  // Off and usable.
  void OnBoot(void) override;
  // EStart switches on and EStop off, usable or not; ETrigger switches over
  // when usable and the causer may use it; anything else is ignored.
  INDEX HandleEvent(const CEntityEvent &ee) override;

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
