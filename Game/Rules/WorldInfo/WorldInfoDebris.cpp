// The world's living debris: how large a piece looks from the last view,
// whether a new one is worth having, and the limits that make room for it.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Engine/Effects/EffectConstants.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include <algorithm>
#include <cmath>
#include <numbers>

BOOL CWorldInfoEntity::HasActivePlayer(void) { return gamGetFirstActivePlayer() != nullptr; }

FLOAT CWorldInfoEntity::GetScreenSizeRatio(const Vector3f &vPoint, CModelConfiguration *pmc, FLOAT fScale) {
  if (pmc == nullptr) return 0.0f;
  if (!HasActivePlayer() || en_qvLastRenderedView == QuatVect::Identity()) return 1.0f;
  const Box3f box = pmc->GetBoundingBox();
  const FLOAT fSize = Length(Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0));
  // A piece in the viewer's eye, or a view without a sane angle, must not
  // divide by zero: the one looks as large as anything can, the other is
  // taken at its nearest sane angle.
  const FLOAT fDistance = Length(vPoint - en_qvLastRenderedView.v);
  if (!(fDistance > 1e-6f)) return 3e38f;
  const FLOAT fFOV = std::clamp(en_fLastRenderedFOVDeg, 1.0f, 179.0f) * std::numbers::pi_v<FLOAT> / 180.0f;
  return fSize * fScale / fDistance / std::tan(fFOV / 2.0f);
}

FLOAT CWorldInfoEntity::GetDebrisScreenSizeRatio(CDebrisEntity *penDebris) {
  if (penDebris == nullptr) return 0.0f;
  // Where the piece was made while it has no body (an exploded one).
  const CBody *pboRoot = penDebris->en_hbo.Get();
  const Vector3f vPosition = pboRoot != nullptr ? pboRoot->GetAbsolutePlacement().v : penDebris->en_qvOriginalPlacement.v;
  return GetScreenSizeRatio(vPosition, penDebris->en_pmcDebrisModel.Get(), penDebris->en_fStretch);
}

BOOL CWorldInfoEntity::CanCreateDebris(FLOAT fRatio) {
  // A broken size would pass every comparison below as false.
  if (!std::isfinite(fRatio)) return FALSE;
  if (fRatio < prjGetDebrisScreenSizeRatioCull()) return FALSE;
  const INDEX ctLive = en_cenLiveDebris.Count();
  if (ctLive < prjGetMaxDebris()) return TRUE;
  for (INDEX i = 0; i < ctLive - 1; i++) {
    if (GetDebrisScreenSizeRatio(en_cenLiveDebris[i]) < fRatio) return TRUE;
  }
  return FALSE;
}

// Whether the piece's bodies still move.
static BOOL IsDebrisMoving(CDebrisEntity *pen) {
  CMechanism *pmch = pen->GetMechanism();
  return pmch != nullptr && pmch->HasActiveBody();
}

// Destroys the piece that looks smallest of all but the newest (the oldest
// on a tie), spawning no new debris meanwhile.
static void DestroySmallestOlderDebris(CWorldInfoEntity *pwie) {
  CDynamicContainer<CDebrisEntity> &cen = pwie->en_cenLiveDebris;
  if (cen.Count() < 2) return;
  INDEX iSmallest = 0;
  FLOAT fSmallest = pwie->GetDebrisScreenSizeRatio(cen[0]);
  for (INDEX i = 1; i < cen.Count() - 1; i++) {
    const FLOAT fSize = pwie->GetDebrisScreenSizeRatio(cen[i]);
    if (fSize < fSmallest) {
      fSmallest = fSize;
      iSmallest = i;
    }
  }
  CDebrisEntity *pen = cen[iSmallest];
  // Out of the list first: the piece may answer to another world's info.
  pwie->RemoveDebris(pen);
  pwie->en_bAllowDebrisCreation = FALSE;
  pen->ExplodeAndDie();
  pwie->en_bAllowDebrisCreation = TRUE;
}

void CWorldInfoEntity::AddDebris(CDebrisEntity *penDebris) {
  const INDEX ctMax = prjGetMaxDebris();
  if (penDebris == nullptr || ctMax <= 0 || en_cenLiveDebris.Contains(penDebris)) return;
  en_cenLiveDebris.Add(penDebris);
  // The new piece itself is never the one that makes room.
  while (en_cenLiveDebris.Count() > ctMax && en_cenLiveDebris.Count() >= 2) DestroySmallestOlderDebris(this);

  INDEX ctMoving = 0;
  for (INDEX i = 0; i < en_cenLiveDebris.Count() - 1; i++) ctMoving += IsDebrisMoving(en_cenLiveDebris[i]) ? 1 : 0;
  for (INDEX ctExcess = ctMoving - prjGetMaxMovingDebris(); ctExcess > 0; ctExcess--) {
    DestroySmallestOlderDebris(this);
  }
}

void CWorldInfoEntity::RemoveDebris(CDebrisEntity *penDebris) {
  // Oldest first: the order is kept.
  en_cenLiveDebris.RemoveKeepOrder(penDebris);
}

void CWorldInfoEntity::ShowDebrisDebugText(void) {
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idDebris)) return;
  dbgGetDebugFloat(CMetaHandle(this, mdGetDataType()), dbg_idDebris, "Count of debris",
                   (FLOAT)en_cenLiveDebris.Count());
}
