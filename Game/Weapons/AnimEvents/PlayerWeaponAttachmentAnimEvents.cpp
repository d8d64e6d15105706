/*
 * Switches the hidden flag of one named child of a weapon's model when an animation starts one of
 * these events. Both Start methods take the same path: WeaponOf turns the handler into the weapon,
 * WeaponChild looks the child up in the configuration of the weapon's own model instance, and the
 * flag is tested before it is changed. The work is finished inside Start, so both return FALSE and
 * make no use of the queue or the serial. The tables at the end register the two classes and their
 * one editable member with the reflection.
 */
#include "Game/Weapons/AnimEvents/PlayerWeaponAttachmentAnimEvents.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"

// The weapon under a weapon's handler; null after the message under any
// other handler, null without one when the entity is no weapon.
static CBaseWeaponEntity *WeaponOf(CAnimEventHandler *paeh, const char *strWrongHandler) {
  if (aeHandlerOfType<CWeaponAnimEventHandler>(paeh) == nullptr) {
    conInfo(strWrongHandler);
    return nullptr;
  }
  return aeGetHandlerEntity<CBaseWeaponEntity>(paeh);
}

// The child of that name in the configuration of the weapon's own model;
// null (the flag operations report it) when there is none.
static CModelConfigChild *WeaponChild(CBaseWeaponEntity *penWeapon, const IDENT &idAttachment) {
  CModelInstance *pmi = penWeapon->en_hmiWeapon.Get();
  // The instance is tested here so that GetConfiguration is not called on null; a weapon without a
  // model hands a null configuration to the search.
  return CModelConfiguration::FindAttachment(pmi != nullptr ? pmi->GetConfiguration() : nullptr, idAttachment);
}

BOOL CShowPlayerWeaponAttachmentAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CBaseWeaponEntity *penWeapon =
    WeaponOf(paeh, "Show player weapon attachment animation event can be started only on weapon entities.\n");
  if (penWeapon == nullptr) return FALSE;
  CModelConfigChild *pmcc = WeaponChild(penWeapon, spwaae_idAttachment);
  // Starting the event again on a visible child changes nothing. pmcc can be null at this point,
  // which is why the flag operations are static and take the child as an argument.
  if (CModelConfigChild::IsHidden(pmcc)) CModelConfigChild::Show(pmcc);
  return FALSE;
}

CString CShowPlayerWeaponAttachmentAnimEvent::mdGetName(void) {
  return CString::PrintF("Show attachment (%1) on player weapon", spwaae_idAttachment.GetName());
}

BOOL CHidePlayerWeaponAttachmentAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CBaseWeaponEntity *penWeapon =
    WeaponOf(paeh, "Hide player weapon attachment animation event can be started only on weapon entities.\n");
  if (penWeapon == nullptr) return FALSE;
  // The order of the two tests below matters: with the null test first, && would skip IsHidden for
  // a missing child and its report would be lost.
  CModelConfigChild *pmcc = WeaponChild(penWeapon, hpwaae_idAttachment);
  // The flag test reports a missing child; there is nothing to hide then.
  if (!CModelConfigChild::IsHidden(pmcc) && pmcc != nullptr) CModelConfigChild::Hide(pmcc);
  return FALSE;
}

CString CHidePlayerWeaponAttachmentAnimEvent::mdGetName(void) {
  return CString::PrintF("Hide attachment (%1) on player weapon", hpwaae_idAttachment.GetName());
}

// Start and the reflection meet events through base pointers, so each event class needs an
// override that names its own type.
CDataType *CShowPlayerWeaponAttachmentAnimEvent::mdGetDataType(void) const {
  return mdTypeOf<CShowPlayerWeaponAttachmentAnimEvent>();
}
CDataType *CHidePlayerWeaponAttachmentAnimEvent::mdGetDataType(void) const {
  return mdTypeOf<CHidePlayerWeaponAttachmentAnimEvent>();
}

namespace {

constexpr SDeclMember _admShow[] = {
  MD_MEMBER(CShowPlayerWeaponAttachmentAnimEvent, spwaae_idAttachment, "IDENT").Display("Attachment"),
};
constexpr SDeclMember _admHide[] = {
  MD_MEMBER(CHidePlayerWeaponAttachmentAnimEvent, hpwaae_idAttachment, "IDENT").Display("Attachment"),
};
// Class and base are given as strings here, so renaming a class or changing its C++ base has to be
// repeated in its record.
constexpr SDeclRecord _adrPlayerWeaponAttachmentAnimEvents[] = {
  mdStruct<CShowPlayerWeaponAttachmentAnimEvent>("CShowPlayerWeaponAttachmentAnimEvent").Base("CAnimEvent").Format(1)
    .Display("Show attachment on player weapon").Members(_admShow).Operations(mdListOf(mdl_adoAnimEventNamed<CShowPlayerWeaponAttachmentAnimEvent>)),
  mdStruct<CHidePlayerWeaponAttachmentAnimEvent>("CHidePlayerWeaponAttachmentAnimEvent").Base("CAnimEvent").Format(1)
    .Display("Hide attachment on player weapon").Members(_admHide).Operations(mdListOf(mdl_adoAnimEventNamed<CHidePlayerWeaponAttachmentAnimEvent>)),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/PlayerWeaponAttachmentAnimEvents", _adrPlayerWeaponAttachmentAnimEvents);
