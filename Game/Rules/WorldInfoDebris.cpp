// The world's living debris: how large a piece looks from the last view,
// whether a new one is worth having, and the budget that makes room for it.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/WorldObjects/DebrisEntity.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include <algorithm>
#include <cmath>
#include <numbers>

BOOL CWorldInfoEntity::HasActivePlayer(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr && ppi->GetPlayerPuppet() != nullptr;
}

FLOAT CWorldInfoEntity::GetApparentSize(CModelConfiguration *pmc, const Vector3f &vPosition, FLOAT fStretch) {
  if (pmc == nullptr) return 0.0f;
  if (!HasActivePlayer() || en_qvLastRenderedView == QuatVect::Identity()) return 1.0f;
  const Box3f box = pmc->GetBoundingBox();
  const FLOAT fSize = Length(Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0));
  // A piece in the viewer's eye, or a view without a sane angle, must not
  // divide by zero: the one looks as large as anything can, the other is
  // taken at its nearest sane angle.
  const FLOAT fDistance = Length(vPosition - en_qvLastRenderedView.v);
  if (!(fDistance > 1e-6f)) return 3e38f;
  const FLOAT fFOV = std::clamp(en_fLastRenderedFOVDeg, 1.0f, 179.0f) * std::numbers::pi_v<FLOAT> / 180.0f;
  return fSize * fStretch / fDistance / std::tan(fFOV / 2.0f);
}

BOOL CWorldInfoEntity::AdmitDebris(FLOAT fApparentSize) {
  if (fApparentSize < prjGetDebrisScreenSizeRatioCull()) return FALSE;
  const INDEX ctLive = en_cenLiveDebris.Count();
  if (ctLive < prjGetMaxDebris()) return TRUE;
  for (INDEX i = 0; i < ctLive - 1; i++) {
    if (fApparentSize > en_cenLiveDebris[i]->GetApparentSize()) return TRUE;
  }
  return FALSE;
}

void CWorldInfoEntity::AddLiveDebris(CDebrisEntity *penDebris) {
  if (penDebris == nullptr || en_cenLiveDebris.Contains(penDebris)) return;
  en_cenLiveDebris.Add(penDebris);
  const INDEX ctMax = prjGetMaxDebris();
  // The new piece itself is never the one that makes room.
  while (en_cenLiveDebris.Count() > std::max<INDEX>(ctMax, 1)) {
    INDEX iSmallest = 0;
    FLOAT fSmallest = en_cenLiveDebris[0]->GetApparentSize();
    for (INDEX i = 1; i < en_cenLiveDebris.Count() - 1; i++) {
      const FLOAT fSize = en_cenLiveDebris[i]->GetApparentSize();
      if (fSize < fSmallest) {
        fSmallest = fSize;
        iSmallest = i;
      }
    }
    en_cenLiveDebris[iSmallest]->Disappear();
  }
}

void CWorldInfoEntity::RemoveLiveDebris(CDebrisEntity *penDebris) {
  // Oldest first: the order is kept.
  en_cenLiveDebris.RemoveKeepOrder(penDebris);
}
