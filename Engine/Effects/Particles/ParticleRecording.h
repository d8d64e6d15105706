#pragma once
// The recording that prebaking fills: while it is on, the live simulation
// of machine particles appends one raw record per living particle and step
// instead of drawing. Process-wide; main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CEffect;

struct SRawParticleRecord {
  INDEX rpr_iID = 0;
  Vector3f rpr_vPosition = Vector3f(0, 0, 0);
  FLOAT rpr_fSize = 0.0f;
  FLOAT rpr_fAngleOrStretch = 0.0f;  // squares: rotation angle; lines: line stretch
  COLOR rpr_colColor = 0;
  COLOR rpr_colIllumRGBE = 0;
  FLOAT rpr_fAge = 0.0f;
  FLOAT rpr_fWeight = 0.0f;
  FLOAT rpr_fSpeed = 0.0f;
};

struct SParticleRecording {
  CStaticStackArray<SRawParticleRecord> pr_arprRecords;
  CStaticStackArray<INDEX> pr_aiStepFirst;  // first record of each step
  CStaticStackArray<INDEX> pr_actStep;      // records of each step
  CEffect *pr_pefRecorded = nullptr;        // the effect whose particles are recorded
};

// The recording while prebaking runs; null otherwise.
SParticleRecording *prtGetRecording(void);
void prtSetRecording(SParticleRecording *ppr);
