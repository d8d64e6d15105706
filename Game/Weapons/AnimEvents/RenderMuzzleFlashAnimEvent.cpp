/*
 * Makes a weapon show its muzzle flash at a random size when its animation starts the event. Start
 * checks the kind of handler, fetches the weapon, draws the stretch and passes it with the
 * attachment's name to ShowMuzzleFlash. It keeps nothing afterwards, so the serial goes unused.
 */
#include "Game/Weapons/AnimEvents/RenderMuzzleFlashAnimEvent.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CRenderMuzzleFlashAnimEvent::mdGetDataType(void) const { return mdTypeOf<CRenderMuzzleFlashAnimEvent>(); }

BOOL CRenderMuzzleFlashAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  if (aeHandlerOfType<CWeaponAnimEventHandler>(paeh) == nullptr) {
    conInfo("Render muzzle flash animation event can be started only on weapon entities.\n");
    return FALSE;
  }
  CBaseWeaponEntity *penWeapon = aeGetHandlerEntity<CBaseWeaponEntity>(paeh);
  if (penWeapon == nullptr) return FALSE;
  // A straight blend from the minimum: with bounds 0.8 and 1.2, a draw of 0.25 gives 0.8 + 0.4 *
  // 0.25 = 0.9. Equal bounds, as by default, give that value whatever is drawn.
  const FLOAT fStretch = rmfae_fMinStretch + (rmfae_fMaxStretch - rmfae_fMinStretch) * mthRndF();
  penWeapon->ShowMuzzleFlash(rmfae_idAttachment, fStretch);
  return FALSE;
}

namespace {

constexpr SDeclMember _admRenderMuzzleFlashAnimEvent[] = {
  MD_MEMBER(CRenderMuzzleFlashAnimEvent, rmfae_idAttachment, "IDENT").Display("Attachment"),
  MD_MEMBER(CRenderMuzzleFlashAnimEvent, rmfae_fMinStretch, "FLOAT").Display("Min stretch"),
  MD_MEMBER(CRenderMuzzleFlashAnimEvent, rmfae_fMaxStretch, "FLOAT").Display("Max stretch"),
};
constexpr SDeclRecord _adrWeaponAnimEvents[] = {
  mdStruct<CRenderMuzzleFlashAnimEvent>("CRenderMuzzleFlashAnimEvent").Base("CAnimEvent").Format(2)
    .Display("Muzzle flash event").Members(_admRenderMuzzleFlashAnimEvent),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/AnimEvents", _adrWeaponAnimEvents);
