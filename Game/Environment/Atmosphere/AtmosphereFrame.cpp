/*
 * Hangs a renderable from a part of a parent entity, first from the properties and after booting
 * from the handle kept then, and brings colours into a usable form.
 */
#include "Game/Environment/Atmosphere/AtmosphereFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Entities/Entity.h"
#include <algorithm>
#include <cmath>

void atmAttachToParentPart(CAspect *pas, CEntityProperties *pep, const IDENT &idPart, Handle<CEntity> &henParent) {
  CAspect *pasParent = FindParentPartAspect(pep, idPart);
  // Cleared before the checks, so a failed attempt leaves no earlier parent behind for
  // atmReattachToParent.
  henParent = Handle<CEntity>();
  if (pas == nullptr || pasParent == nullptr || pasParent == pas) return;
  pas->SetParent(pasParent);
  CEntity *penOwner = pasParent->GetOwner();
  // The aspect is hung even when the owner is of another kind, but the handle then stays empty and
  // a later reattach does nothing.
  if (dynamic_cast<CBaseEntity *>(penOwner) != nullptr) henParent = Handle<CEntity>(penOwner);
}

void atmReattachToParent(CAspect *pas, const Handle<CEntity> &henParent, const IDENT &idPart) {
  CEntity *penParent = henParent.Get();
  if (pas == nullptr || penParent == nullptr) return;
  CAspect *pasParent = penParent->GetAspect(idPart);
  if (pasParent != nullptr && pasParent != pas) pas->SetParent(pasParent);
}

Color4f atmSafeColor(const Color4f &col, const Color4f &colDefault, const char *strClass, const char *strMember) {
  // One broken component replaces the whole colour, not just that component.
  if (std::isfinite(col.r) && std::isfinite(col.g) && std::isfinite(col.b) && std::isfinite(col.a)) return col;
  const CString strDefault = CString::PrintF("(%1, %2, %3, %4)", colDefault.r, colDefault.g, colDefault.b, colDefault.a);
  gmReportValueRepair(strClass, strMember, strDefault.ConstData());
  return colDefault;
}

Color4f atmClampAlpha(const Color4f &col) {
  // Red, green and blue pass unchanged, so values such as 150 survive.
  Color4f colOut = col;
  colOut.a = std::clamp(col.a, 0.0f, 1.0f);
  return colOut;
}
