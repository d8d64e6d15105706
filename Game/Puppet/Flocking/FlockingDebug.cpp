/*
 * Hands a puppet's steering values to the debug objects, filed under that puppet and one of two
 * categories. A begin call comes first in each pass, and its result decides whether the caller
 * makes the show calls, which don't test the category themselves.
 */
#include "Game/Puppet/Flocking/FlockingDebug.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"

namespace {

// The width every feeler arrow is drawn with.
constexpr FLOAT FLK_VECTOR_SIZE = 0.015f;

CMetaHandle OwnerOf(CPuppetEntity *pen) { return CMetaHandle(pen, pen->mdGetDataType()); }

}  // namespace

BOOL flkBeginNeighbourDisplay(CPuppetEntity *pen) {
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPuppetLocalNavigation)) return TRUE;
  // Also without neighbours: switching the category off must clear it.
  const CMetaHandle mh = OwnerOf(pen);
  // These three names must match the ones flkShowNeighbour uses, or its objects outlive the
  // category.
  dbgRemoveDebugObjects(mh, IDENT(), dbg_idPuppetLocalNavigation, "fAttractionFactor");
  dbgRemoveDebugObjects(mh, IDENT(), dbg_idPuppetLocalNavigation, "fDesiredDistance");
  dbgRemoveDebugObjects(mh, IDENT(), dbg_idPuppetLocalNavigation, "range 1");
  return FALSE;
}

// Objects are filed under pen, not the neighbour, so every neighbour in a pass uses the same three
// names.
void flkShowNeighbour(CPuppetEntity *pen, const Vector3f &vPos, FLOAT fFactor, FLOAT fDesiredDistance) {
  const CMetaHandle mh = OwnerOf(pen);
  dbgGetDebugFloat(mh, dbg_idPuppetLocalNavigation, "fAttractionFactor", fFactor);
  dbgGetDebugFloat(mh, dbg_idPuppetLocalNavigation, "fDesiredDistance", fDesiredDistance);
  dbgGetDebugViewPointEx(mh, IDENT(), dbg_idPuppetLocalNavigation, "range 1", vPos + Vector3f(0, 0.5f, 0),
                         0xff00ff00UL, fDesiredDistance);
}

// No name is given to the removal, so new feeler names need no change here.
BOOL flkBeginFeelerDisplay(CPuppetEntity *pen) {
  // The old feelers go either way: switched off, nothing may stay behind.
  dbgRemoveDebugObjects(OwnerOf(pen), IDENT(), dbg_idPuppetNavigationFeelers);
  return dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPuppetNavigationFeelers);
}

// vDir keeps its length: a feeler arrives as a unit direction times 1.5.
void flkShowFeelerVector(CPuppetEntity *pen, const char *strName, const Vector3f &vOrigin, const Vector3f &vDir,
                         COLOR col) {
  dbgAddDebugVector(OwnerOf(pen), dbg_idPuppetNavigationFeelers, CString(strName), vOrigin, vDir, col,
                    FLK_VECTOR_SIZE);
}

// A feeler without a hit arrives as 3e38.
void flkShowFeelerFloat(CPuppetEntity *pen, const char *strName, FLOAT fValue) {
  dbgGetDebugFloat(OwnerOf(pen), dbg_idPuppetNavigationFeelers, CString(strName), fValue);
}
