/*
 * Forwards think and deletion requests to the scripting domain that is current at the moment of
 * the call, and keeps no state of its own. The two name functions are inverses over the declared
 * globals: one searches by address, the other by name. Placement storing stands apart and touches
 * no world.
 */
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <cmath>

CSMEntry *wldScheduleThink(const CMetaHandle &mhObject, FLOAT fDelay, FFunctionThunk pfFunction) {
  CScriptingDomain *psd = wldGetCurrentScriptingDomain();
  if (CODEGUARD_CHECK(psd == nullptr || psd->sd_pstmStateManager == nullptr)) return nullptr;
  return psd->sd_pstmStateManager->ScheduleThink(mhObject, fDelay, pfFunction);
}

// Unlike scheduling, a missing domain passes silently here, as there is then no think to remove.
void wldCancelThink(const CMetaHandle &mhObject) {
  CScriptingDomain *psd = wldGetCurrentScriptingDomain();
  if (psd != nullptr) psd->RemoveThinks(mhObject);
}

void scrScheduleEntityDeletion(CEntity *pen) {
  CScriptingDomain *psd = wldGetCurrentScriptingDomain();
  if (CODEGUARD_CHECK(psd == nullptr)) return;
  psd->ScheduleForDeletion(pen);
}

IDENT scrFunctionNameOfPointer(FFunctionThunk pfFunction) {
  if (pfFunction == nullptr) return IDENT();
  const void *pvFunction = reinterpret_cast<const void *>(pfFunction);
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  // A linear search in which null entries are skipped and the first global with the address wins.
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (apdg[i] != nullptr && apdg[i]->dg_pvAddress == pvFunction) return apdg[i]->dg_idName;
  }
  conError("Error mapping thinker function pointer %1 to function (data instance) name!\n",
           fmtOption((UQUAD)(uintptr_t)pvFunction, "#x"));
  return IDENT();
}

FFunctionThunk scrFunctionPointerOfName(const IDENT &idName) {
  // A think without a function has the empty name, so this case logs nothing.
  if (idName.IsEmpty()) return nullptr;
  const CDeclaredGlobal *pdg = mdFindGlobal(idName.GetName());
  if (pdg == nullptr || pdg->dg_pvAddress == nullptr) {
    conError("Error mapping thinker function name \"%1\" to function pointer!\n", idName.GetName());
    return nullptr;
  }
  return pdg->GetThunk();
}

void wldStorePlacement(QuatVect &qvDest, const QuatVect &qvSource) {
  const Quaternion &q = qvSource.q;
  const FLOAT fSquare = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // Also false for not-a-number, which therefore gives the identity too. For (0, 0, 0, 2) the
  // square is 4 and the scale 0.5, giving (0, 0, 0, 1).
  if (fSquare > 0.0f) {
    const FLOAT fScale = 1.0f / std::sqrt(fSquare);
    // The new rotation is complete before it is assigned, so source and destination may be the
    // same object.
    qvDest.q = Quaternion(q.x * fScale, q.y * fScale, q.z * fScale, q.w * fScale);
  } else {
    qvDest.q = Quaternion::Identity();
  }
  qvDest.v = qvSource.v;
}
