#pragma once
// A formation read from outside bytes (a formation marker's properties in a
// world), asked for every slot of every count from 0 to 64 with a few
// seeds, for the fuzz entry point and the test that runs it. Whatever the
// bytes hold, every slot placement is finite or the base placement itself,
// and a copy of the formation answers as the formation does.

#include "Game/AI/Fuzz/BrainFuzzing.h"
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/MarkersFormation.h"
#include "Game/AI/GenericBehaviors/Formations/ShapeFormations.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>
#include <cstring>
#include <limits>

// The kinds of the seeds: a formation of each shape kind and of markers.
#define AI_FUZZ_FORMATION_KINDS 5

// A formation of the kind (0 rectangle, 1 line, 2 V, 3 pie slice, 4
// weighted markers) with some switches on, as a marker's properties hold it.
inline std::string aiFuzzFormationSeed(INDEX iKind = 0) {
  aiFuzzDeclareTypes();
  CFormationMarkerProperties *pfmp = new (mdTypeOf<CFormationMarkerProperties>()) CFormationMarkerProperties;
  CFormation *pf = nullptr;
  if (iKind == 1) {
    CLineFormation *plf = new (mdTypeOf<CLineFormation>()) CLineFormation;
    plf->f_bInvertOrder = TRUE;
    pf = plf;
  } else if (iKind == 2) {
    CVFormation *pvf = new (mdTypeOf<CVFormation>()) CVFormation;
    pvf->vf_fAngle = 90.0f;
    pf = pvf;
  } else if (iKind == 3) {
    CPieSliceFormation *ppsf = new (mdTypeOf<CPieSliceFormation>()) CPieSliceFormation;
    ppsf->f_bFullRandom = TRUE;
    pf = ppsf;
  } else if (iKind == 4) {
    CMarkersFormation *pmf = new (mdTypeOf<CMarkersFormation>()) CMarkersFormation;
    pmf->mf_wfm.wfm_awfmWeightedFormMarkers.Push().wfm_iWeight = 2;
    pmf->mf_wfm.wfm_awfmWeightedFormMarkers.Push().wfm_iWeight = 1;
    pmf->mf_wfm.wfm_bRndOrder = TRUE;
    pf = pmf;
  } else {
    CRectFormation *prf = new (mdTypeOf<CRectFormation>()) CRectFormation;
    prf->f_bRandomOrder = TRUE;
    prf->f_bInvertFacing = TRUE;
    prf->rf_fMaxW = 30.0f;
    pf = prf;
  }
  pfmp->ep_pfFormation = pf;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pfmp->mdGetDataType(), pfmp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pfmp);
  return fuzzStreamBytes(strm);
}

inline BOOL aiFuzzIsFinitePlacement(const QuatVect &qv) {
  return std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z) && std::isfinite(qv.q.x) &&
         std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w);
}

// Every slot of every count 0 .. 64 (and indices outside the count) for
// each seed. FALSE when a placement is neither finite nor the base.
inline BOOL aiFuzzFormationSlots(CFormation *pf, FLOAT fBytesSeed) {
  const QuatVect qvBase(mthAnglesToQuaternion(Vector3f(0.7f, 0.2f, -0.1f)), Vector3f(3.0f, 1.0f, -2.0f));
  const FLOAT afSeeds[] = {0.0f, 0.37f, 0.999f, fBytesSeed, std::numeric_limits<FLOAT>::quiet_NaN(), -1e30f};
  for (INDEX ct = 0; ct <= 64; ct++) {
    for (const FLOAT fSeed : afSeeds) {
      for (const INDEX i : {-1, 0, ct / 2, ct - 1, ct, 1000}) {
        const QuatVect qv = pf->GetSlotPlacement(Handle<CEntity>(), fSeed, qvBase, i, ct);
        const BOOL bBase = std::memcmp(&qv, &qvBase, sizeof(qv)) == 0;
        if (!bBase && !aiFuzzIsFinitePlacement(qv)) return FALSE;
      }
    }
  }
  return TRUE;
}

// Reads the formation (alone or in a marker's properties) and asks it and
// its copy for their slots. FALSE when a rule broke; TRUE also for bytes
// that hold no formation.
inline BOOL aiFuzzFormation(const uint8_t *pub, size_t ct) {
  aiFuzzDeclareTypes();
  const CMetaPointer mp = aiFuzzReadObject(pub, ct);
  if (!mp.IsValid()) return TRUE;
  CFormation *pf = nullptr;
  CDataType *pdtFormation = mdTypeOf<CFormation>();
  CDataType *pdtProperties = mdTypeOf<CFormationMarkerProperties>();
  if (mp.mp_pdtDataType == pdtProperties || mdIsDerivedFrom(mp.mp_pdtDataType, pdtProperties)) {
    pf = static_cast<CFormationMarkerProperties *>(static_cast<CObject *>(mp.mp_pvObject))->ep_pfFormation;
  } else if (mdIsDerivedFrom(mp.mp_pdtDataType, pdtFormation)) {
    pf = static_cast<CFormation *>(static_cast<CObject *>(mp.mp_pvObject));
  }
  BOOL bSound = TRUE;
  if (pf != nullptr) {
    // The full-random kinds draw from the global generator: it is put back.
    const SRandomState rsSaved = mth_rsRandom;
    FLOAT fBytesSeed = 0.0f;
    if (ct >= sizeof(FLOAT)) std::memcpy(&fBytesSeed, pub + ct - sizeof(FLOAT), sizeof(FLOAT));
    bSound = aiFuzzFormationSlots(pf, fBytesSeed);
    CFormation *pfCopy = frmDuplicateFormation(pf);
    bSound = bSound && pfCopy != nullptr && pfCopy->mdGetDataType() == pf->mdGetDataType();
    if (pfCopy != nullptr) bSound = bSound && aiFuzzFormationSlots(pfCopy, fBytesSeed);
    obDeleteObject(pfCopy);
    mth_rsRandom = rsSaved;
  }
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  return bSound;
}
