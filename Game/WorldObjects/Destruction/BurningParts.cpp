/*
 * Turns points that catch fire into burning parts. AddBurningPoint first raises the largest fire
 * size, then either prolongs a part within the resulting merge radius or builds a light and a
 * sound under the parent aspect and appends them as a new part. Parts are only appended until
 * Clear removes them all, so a returned index keeps its meaning until then.
 */
#include "Game/WorldObjects/Destruction/BurningParts.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/World/Simulation/SimulationTime.h"

// The resource, loaded now; null when it cannot be. The stock keeps it.
static CResource *Obtain(CDataType *pdt, const char *strFile) {
  Ptr<CResource> pres;
  resObtainResource(pres, pdt, 0, FALSE, FALSE, 3, strFile, "");
  return pres.Get();
}

FLOAT CBurningParts::MergeRadiusFor(FLOAT fLargestFireSize) {
  // The two branches meet at 0.5, where half the size is 0.25 as well. A size of 0.4 gives 0.25,
  // and 2.0 gives 1.0.
  return fLargestFireSize > 0.5f ? fLargestFireSize * 0.5f : 0.25f;
}

INDEX CBurningParts::AddBurningPoint(CEntity *penOwner, CAspect *pasParent, const Vector3f &vPosition,
                                     FLOAT fFireSize, const Time &tmNow) {
  // A size that is not a number records nothing.
  if (fFireSize > bps_fLargestFireSize) bps_fLargestFireSize = fFireSize;
  // Read after the size is recorded, so a large fire already widens the radius for its own point.
  const FLOAT fRadius = GetMergeRadius();
  const Time tmEnd = tmNow + simSecondsToTime(BURNING_PART_LIFE);
  // The first part in range wins, not the nearest, and it keeps its position, so a run of close
  // points cannot drag it along.
  for (INDEX i = 0; i < bps_abpParts.Count(); i++) {
    SBurningPart &bp = bps_abpParts[i];
    if (Length(bp.bp_vPosition - vPosition) <= fRadius) {
      bp.bp_tmEnd = tmEnd;
      return i;
    }
  }
  // A preset that could not be loaded is tried again with the next new part.
  if (bps_pflpLight.Get() == nullptr) {
    bps_pflpLight = dynamic_cast<CFastLightParams *>(Obtain(mdTypeOf<CFastLightParams>(), BURNING_FAST_LIGHT));
  }
  if (bps_pbsSound.Get() == nullptr) {
    bps_pbsSound = dynamic_cast<CBaseSound *>(Obtain(mdTypeOf<CBaseSound>(), BURNING_SOUND));
  }
  const QuatVect qvPlace(Quaternion::Identity(), vPosition);
  CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  pflre->SetParams(bps_pflpLight.Get(), 1.0f);
  pflre->flre_tmStart = tmNow;
  pflre->as_penOwner = penOwner;
  pflre->SetParent(pasParent);
  pflre->SetRelativePlacement(qvPlace);
  pflre->Activate();
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, penOwner, pasParent, qvPlace, 2.0f, 20.0f);
  pss->SetVolume(0.7f);
  if (CBaseSound *pbs = bps_pbsSound.Get()) pss->Play(pbs, SCF_LOOPING | SCF_3D | SCF_VOLUMETRIC);
  bps_abpParts.Push() = SBurningPart{vPosition, pflre, pss, tmEnd};
  return bps_abpParts.Count() - 1;
}

void CBurningParts::Clear(void) {
  for (INDEX i = bps_abpParts.Count() - 1; i >= 0; i--) {
    bps_abpParts[i].bp_pssSound->DeleteSubtree();
    bps_abpParts[i].bp_pflreLight->DeleteSubtree();
  }
  bps_abpParts.Clear();
}
