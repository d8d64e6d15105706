/*
 * Turns the three placed sizes into a world-space box when the entity is created, then uses that
 * box to pick the entities a scripted call reaches. The editor box and the run-time range share
 * one helper, so they have the same extent and differ only in their centre. The range is taken
 * once, in OnCreate; before that it is the empty box.
 */
#include "Game/LevelLogic/Logic/Copying/RangeFunctionCallerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Passes/WorldPasses.h"

namespace {

Vector3f CallerSizes(const CRangeFunctionCallerProperties &rfcp) {
  return Vector3f(rfcp.ep_fWidth, rfcp.ep_fHeight, rfcp.ep_fLength);
}

// Half of each size goes to either side of the centre: sizes 10, 10, 10 around (100, 0, 0) give
// (95, -5, -5) to (105, 5, 5).
Box3f CallerBoxAround(const CRangeFunctionCallerProperties &rfcp, const Vector3f &vCentre) {
  const Vector3f vHalf = CallerSizes(rfcp) * 0.5f;
  return Box3f(vCentre - vHalf, vCentre + vHalf);
}

}  // namespace

Box3f CRangeFunctionCallerProperties::GetEditorBox(void) { return CallerBoxAround(*this, Vector3f(0, 0, 0)); }

BOOL CRangeFunctionCallerProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fWidth = vSize.x;
  ep_fHeight = vSize.y;
  ep_fLength = vSize.z;
  return TRUE;
}

BOOL CRangeFunctionCallerProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = CallerSizes(*this);
  return TRUE;
}

CRangeFunctionCallerEntity::~CRangeFunctionCallerEntity() { lgcDeleteMarker(en_hre); }

void CRangeFunctionCallerEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  // Dropped before the handle can be set again, so a repeated OnCreate leaves at most one marker,
  // and none when ep_bRenderBox is off.
  lgcDeleteMarker(en_hre);
  CRangeFunctionCallerProperties *prfcp = dynamic_cast<CRangeFunctionCallerProperties *>(pep);
  if (prfcp == nullptr) return;
  // The marker and the range both use this one checked placement, so they share a centre.
  const QuatVect qvPlaced = gmSafePlacement(prfcp->GetAbsolutePlacement());
  if (prfcp->ep_bRenderBox) en_hre = lgcNewMarker(this, PRT_BOX, CallerSizes(*prfcp), 0x80FF7FFFUL, qvPlaced);
  // The rotation is left out on purpose: the range stays axis-aligned.
  en_boxRange = CallerBoxAround(*prfcp, qvPlaced.v);
}

void CRangeFunctionCallerEntity::OnDelete(void) {
  lgcDeleteMarker(en_hre);
  CBaseEntity::OnDelete();
}

void CRangeFunctionCallerEntity::CallInRange(const CString &strClassName, const CString &strFunction) {
  CCallFunctionInRange cfr;
  cfr.geb_idClassName = IDENT(strClassName.ConstData());
  cfr.geb_vBoxMin = en_boxRange.Min();
  cfr.geb_vBoxMax = en_boxRange.Max();
  cfr.cfr_strFunction = strFunction;
  // Level scripts ask for these calls: what they may not call directly is
  // refused here too.
  cfr.cfr_pfFilter = &mdIsCallableFromLevelContent;
  // The iteration comes last because the request must already hold its class, bounds, function
  // name and filter.
  wldIterateEntities(cfr);
}
