/*
 * Shows a weapon's muzzle flash when an animation reaches the event. The handler passed to Start
 * carries a handle to the weapon; Start resolves it, picks a random stretch and passes both the
 * attachment and the stretch to the weapon.
 */
#include "Game/Weapons/RenderMuzzleFlashAnimEvent.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/Entity.h"

CDataType *CWeaponAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CWeaponAnimEventHandler>(); }
CDataType *CRenderMuzzleFlashAnimEvent::mdGetDataType(void) const { return mdTypeOf<CRenderMuzzleFlashAnimEvent>(); }

CString CRenderMuzzleFlashAnimEvent::GetDescription(void) {
  return CString(rmfae_idAttachment.GetName()) + " (Muzzle flash)";
}

BOOL CRenderMuzzleFlashAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CWeaponAnimEventHandler *pwaeh = dynamic_cast<CWeaponAnimEventHandler *>(paeh);
  // Null if the handler is of another class, or if its handle gives no entity or one that is not a
  // weapon; all these cases end in the message below.
  CBaseWeaponEntity *penWeapon =
    pwaeh != nullptr ? dynamic_cast<CBaseWeaponEntity *>(pwaeh->waeh_henWeapon.Get()) : nullptr;
  if (penWeapon == nullptr) {
    conInfo("Render muzzle flash animation event can be started only on weapon entities.\n");
    return FALSE;
  }
  // Linear between the two limits: with 1 and 3, a draw of 0.25 gives 1.5. Equal limits give a
  // fixed stretch.
  const FLOAT fStretch = rmfae_fMinStretch + (rmfae_fMaxStretch - rmfae_fMinStretch) * mthRndF();
  penWeapon->ShowMuzzleFlash(rmfae_idAttachment, fStretch);
  // FALSE here too, so the result does not tell a shown flash from a refused one.
  return FALSE;
}

namespace {

// The handle is neither saved nor copied, so a loaded or copied handler needs its weapon set
// again.
constexpr SDeclMember _admWeaponAnimEventHandler[] = {
  MD_MEMBER(CWeaponAnimEventHandler, waeh_henWeapon, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admRenderMuzzleFlashAnimEvent[] = {
  MD_MEMBER(CRenderMuzzleFlashAnimEvent, rmfae_idAttachment, "IDENT").Display("Attachment"),
  MD_MEMBER(CRenderMuzzleFlashAnimEvent, rmfae_fMinStretch, "FLOAT").Display("Min stretch"),
  MD_MEMBER(CRenderMuzzleFlashAnimEvent, rmfae_fMaxStretch, "FLOAT").Display("Max stretch"),
};
constexpr SDeclRecord _adrWeaponAnimEvents[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CWeaponAnimEventHandler>("CWeaponAnimEventHandler").Base("CAnimEventHandler")
    .Members(_admWeaponAnimEventHandler),
  mdStruct<CRenderMuzzleFlashAnimEvent>("CRenderMuzzleFlashAnimEvent").Base("CAnimEvent").Display("Muzzle flash event")
    .Members(_admRenderMuzzleFlashAnimEvent),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/AnimEvents", _adrWeaponAnimEvents);
