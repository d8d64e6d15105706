// Where the texts of the animation selection show: above the puppet in the
// world, or in the debug panel. Nothing here changes what plays.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Core/Startup/StaticRegistration.h"

// Shows one ready-made text through two categories that can be on together, one in the world and
// one in the panel. SelectMovingAnimation asks IsMovingAnimationDebugOn first, so the text is
// built just when a category will show it, and then hands it to ShowMovingAnimationDebug.
DEBUG_CATEGORY(dbg_idLeggedAnimSelection, "Legged puppet animation selection");
DEBUG_CATEGORY(dbg_idLeggedAnimSelection3D, "Legged puppet animation selection 3D");

BOOL CLeggedPuppetEntity::IsMovingAnimationDebugOn(void) {
  return dbgIsDebuggingAllowed() &&
         (dbgIsCategoryActive(dbg_idLeggedAnimSelection) || dbgIsCategoryActive(dbg_idLeggedAnimSelection3D));
}

void CLeggedPuppetEntity::ShowMovingAnimationDebug(const CString &strText, const char *strDebugString) {
  if (!dbgIsDebuggingAllowed()) return;
  const CMetaHandle mh(this, mdGetDataType());
  if (dbgIsCategoryActive(dbg_idLeggedAnimSelection3D)) {
    const Vector3f vAbove = GetPlacement().v + Vector3f(0.0f, 2.5f, 0.0f);
    // The world text has a fixed name, so strDebugString labels the panel entry alone.
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idLeggedAnimSelection3D, "MAS 3D", vAbove)->do_strText = strText;
  }
  if (dbgIsCategoryActive(dbg_idLeggedAnimSelection)) {
    dbgGetDebugString(mh, dbg_idLeggedAnimSelection, strDebugString, strText);
  }
}
