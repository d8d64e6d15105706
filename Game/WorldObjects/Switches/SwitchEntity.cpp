// The first-episode switch's set-up, its switching on and off and the
// animations it plays.
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Events/EntityEventSender.h"

// The shortest wait before the switch can be used again.
#define SWITCH_MIN_DELAY 0.00001f

// Copies a placed record into the switch, then runs a small state machine on en_bSwitchON and
// en_bUsable. Set-up takes the settings, the property update finds the target entities, and
// booting leaves the switch off and usable. Turning on or off locks the switch, sends the event
// and calls PlaySwitchAnim, which plays the animation and schedules BecomeUsable to lift the lock.
// A record of another class gets only the static model's part.
void CVQ1SwitchEntity::OnCreate(CEntityProperties *pep) {
  CStaticModelEntity::OnCreate(pep);
  CVQ1SwitchProperties *psp = dynamic_cast<CVQ1SwitchProperties *>(pep);
  if (psp == nullptr) return;
  en_eetEvent = psp->ep_eetEvent;
  en_eetOffEvent = psp->ep_eetOffEvent;
  en_swtType = psp->ep_swtType;
  en_strMessage = psp->ep_strMessage;
  if (psp->ep_bInvisible) {
    if (CModelRenderable *pmr = GetModelRenderable()) pmr->as_ulFlags |= ASF_EDITOR_RENDERABLE;
  }
}

void CVQ1SwitchEntity::OnUpdateProperties(CEntityProperties *pep) {
  CStaticModelEntity::OnUpdateProperties(pep);
  CVQ1SwitchProperties *psp = dynamic_cast<CVQ1SwitchProperties *>(pep);
  if (psp == nullptr) return;
  SBaseProperties *pepTarget = psp->ep_hepTarget.Get();
  SBaseProperties *pepOffTarget = psp->ep_hepOffTarget.Get();
  // A target that is unset, or whose properties have no entity, ends up null; a dynamic_cast of
  // null gives null.
  en_henTarget = pepTarget != nullptr ? dynamic_cast<SBaseEntity *>(pepTarget->GetEntity()) : nullptr;
  en_henOffTarget = pepOffTarget != nullptr ? dynamic_cast<SBaseEntity *>(pepOffTarget->GetEntity()) : nullptr;
}

ENetBehavior CVQ1SwitchEntity::GetNetBehavior(void) const { return NEB_STATIC; }

void CVQ1SwitchEntity::OnBoot(void) {
  CStaticModelEntity::OnBoot();
  en_bSwitchON = FALSE;
  // The member starts as FALSE, so triggers are ignored until the switch has booted.
  en_bUsable = TRUE;
}

void CVQ1SwitchEntity::TurnOn(void) {
  if (en_bSwitchON) return;
  // Both flags change before the event goes out and before PlaySwitchAnim, which reads
  // en_bSwitchON to decide whether to schedule the unlocking.
  en_bUsable = FALSE;
  en_bSwitchON = TRUE;
  SendEntityEvent(this, en_henTarget.Get(), en_eetEvent, en_henCaused.Get());
  PlaySwitchAnim(IDENT("SwitchOn"));
}

void CVQ1SwitchEntity::TurnOff(void) {
  if (!en_bSwitchON) return;
  en_bUsable = FALSE;
  en_bSwitchON = FALSE;
  SBaseEntity *penTarget = en_henOffTarget.Get();
  if (penTarget == nullptr) penTarget = en_henTarget.Get();
  SendEntityEvent(this, penTarget, en_eetOffEvent, en_henCaused.Get());
  PlaySwitchAnim(IDENT("SwitchOff"));
}

void CVQ1SwitchEntity::PlaySwitchAnim(const IDENT &idAnimation) {
  CModelConfiguration *pmc = en_pecoModel != nullptr ? en_pecoModel->GetModelConfiguration() : nullptr;
  const IDENT idResolved = mdlResolveAnimName(pmc, idAnimation);
  FLOAT fDelay = SWITCH_MIN_DELAY;
  // The host must have the name itself: a scheme that maps it elsewhere is
  // not enough.
  if (pmc != nullptr && en_pecoAnimation != nullptr && CModelConfiguration::HasAnimation(pmc, idAnimation)) {
    const FLOAT fLength = en_pecoAnimation->GetAnimLength(idResolved, FALSE);
    // Without the animation the wait stays at 0.00001 s; a length of 0 is raised to that, and one
    // of 1.5 s is kept.
    fDelay = fLength < SWITCH_MIN_DELAY ? SWITCH_MIN_DELAY : fLength;
    en_pecoAnimation->NewClonedState(0.0f);
    en_pecoAnimation->PlayAnim(idResolved, 0, 1.0f, 1.0f, 0);
    // An animation with events (a click, a hum) is evaluated on every step
    // from now on.
    EnsureAnimEventsData();
  }
  // en_bUsable stays FALSE on this path, so triggers no longer work. On EStop, TurnOff clears
  // en_bSwitchON first, so the call gets past this check and the switch becomes usable again.
  if (en_bSwitchON && en_swtType == SWT_ONCE) return;
  ScheduleThink(fDelay, &mdMethodThunk<&CVQ1SwitchEntity::BecomeUsable>);
}

void CVQ1SwitchEntity::BecomeUsable(void) { en_bUsable = TRUE; }

