/*
 * Runs a switch that sends one event when turned on and another when turned off, and plays the
 * matching animation. TurnOn and TurnOff change the state, send the event and leave the rest to
 * PlaySwitchAnim, which also decides when the switch can be used again. That happens through a
 * scheduled think that calls BecomeUsable once the animation's length has passed. Creation copies
 * the events and the type from the properties, and booting puts the switch back to off and usable.
 */
#include "Game/WorldObjects/FirstEpisode/SwitchEntity.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Events/EntityEventSender.h"

// The shortest wait before the switch can be used again.
#define SWITCH_MIN_DELAY 0.00001f

CDataType *CVQ1SwitchProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1SwitchProperties>(); }

CDataType *CVQ1SwitchEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SwitchEntity>(); }

// Only the events and the type come from the properties here; the targets and en_henCaused are not
// touched.
void CVQ1SwitchEntity::OnCreate(CEntityProperties *pep) {
  CStaticModelEntity::OnCreate(pep);
  CVQ1SwitchProperties *psp = dynamic_cast<CVQ1SwitchProperties *>(pep);
  if (psp == nullptr) return;
  en_eetEvent = psp->ep_eetEvent;
  en_eetOffEvent = psp->ep_eetOffEvent;
  en_swtType = psp->ep_swtType;
}

void CVQ1SwitchEntity::OnBoot(void) {
  CStaticModelEntity::OnBoot();
  en_bSwitchON = FALSE;
  en_bUsable = TRUE;
}

// Guards only against being on already and does not test en_bUsable, so a caller that must respect
// the wait has to check it first. The state changes before the event goes out, so a receiver that
// calls TurnOn again returns at once.
void CVQ1SwitchEntity::TurnOn(void) {
  if (en_bSwitchON) return;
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
  // Without a target of its own the off event goes to the on target, so a switch with a single
  // target needs only en_henTarget.
  if (penTarget == nullptr) penTarget = en_henTarget.Get();
  SendEntityEvent(this, penTarget, en_eetOffEvent, en_henCaused.Get());
  PlaySwitchAnim(IDENT("SwitchOff"));
}

// Call it after en_bSwitchON has its new value, since the end of the method reads it. The
// animation is optional: without a model, an animation component or the animation itself, the
// switch still gets its delay.
void CVQ1SwitchEntity::PlaySwitchAnim(const IDENT &idAnimation) {
  CModelConfiguration *pmc = en_pecoModel != nullptr ? en_pecoModel->GetModelConfiguration() : nullptr;
  const IDENT idResolved = mdlResolveAnimName(pmc, idAnimation);
  FLOAT fDelay = SWITCH_MIN_DELAY;
  // The host must have the name itself: a scheme that maps it elsewhere is
  // not enough.
  if (pmc != nullptr && en_pecoAnimation != nullptr && CModelConfiguration::HasAnimation(pmc, idAnimation)) {
    const FLOAT fLength = en_pecoAnimation->GetAnimLength(idResolved, FALSE);
    // The delay follows the animation, so one of 1.5 s blocks the switch for 1.5 s, while a length
    // of 0 is raised to the minimum.
    fDelay = fLength < SWITCH_MIN_DELAY ? SWITCH_MIN_DELAY : fLength;
    en_pecoAnimation->NewClonedState(0.0f);
    en_pecoAnimation->PlayAnim(idResolved, 0, 1.0f, 1.0f, 0);
    // An animation with events (a click, a hum) is evaluated on every step
    // from now on.
    EnsureAnimEventsData();
  }
  // A switch of type SWT_ONCE that has just been turned on gets no think, so en_bUsable stays
  // FALSE until something else sets it, as OnBoot does. Turning it off does schedule one.
  if (en_bSwitchON && en_swtType == SWT_ONCE) return;
  ScheduleThink(fDelay, &mdMethodThunk<&CVQ1SwitchEntity::BecomeUsable>);
}

// Reached through the think that PlaySwitchAnim schedules.
void CVQ1SwitchEntity::BecomeUsable(void) { en_bUsable = TRUE; }

namespace {
constexpr SDeclEnumEntry _adeeSwitchType[] = {
  {SWT_ONCE, "SWT_ONCE", "Once"},
  {SWT_ONOFF, "SWT_ONOFF", "On/Off"},
};
constexpr SDeclMember _admSwitchProperties[] = {
  MD_MEMBER(CVQ1SwitchProperties, ep_eetEvent, "EventEType").Display("ON  Event type"),
  MD_MEMBER(CVQ1SwitchProperties, ep_eetOffEvent, "EventEType").Display("OFF Event type"),
  MD_MEMBER(CVQ1SwitchProperties, ep_swtType, "SwitchType").Display("Type"),
};
constexpr SDeclMember _admSwitchEntity[] = {
  MD_MEMBER(CVQ1SwitchEntity, en_henTarget, mdByIndex(0)),
  MD_MEMBER(CVQ1SwitchEntity, en_eetEvent, "EventEType"),
  MD_MEMBER(CVQ1SwitchEntity, en_henOffTarget, mdByIndex(0)),
  MD_MEMBER(CVQ1SwitchEntity, en_eetOffEvent, "EventEType"),
  MD_MEMBER(CVQ1SwitchEntity, en_swtType, "SwitchType"),
  MD_MEMBER(CVQ1SwitchEntity, en_bSwitchON, "BOOL"),
  MD_MEMBER(CVQ1SwitchEntity, en_henCaused, mdByIndex(0)),
  MD_MEMBER(CVQ1SwitchEntity, en_bUsable, "BOOL"),
};
// The 10 is the index under which BecomeUsable is declared in the records below; the two must
// change together.
constexpr SDeclTypeLink _adtlSwitchMethods[] = {mdByIndex(10)};
constexpr SDeclRecord _adrSwitchEntity[] = {
  mdHandleType(0, "Handle<SBaseEntity>", "SBaseEntity"),
  mdEnum<SwitchType>("SwitchType", _adeeSwitchType),
  MD_METHOD_FLAGGED(0, 10, CVQ1SwitchEntity, BecomeUsable, "void"),
  mdStruct<CVQ1SwitchProperties>("CVQ1SwitchProperties").Base("CStaticModelProperties").Display("VQ1 Switch")
    .Members(_admSwitchProperties),
  mdStruct<CVQ1SwitchEntity>("CVQ1SwitchEntity").Base("CStaticModelEntity").Members(_admSwitchEntity)
    .Methods(_adtlSwitchMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/SwitchEntity", _adrSwitchEntity);
