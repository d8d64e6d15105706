#pragma once
// Envelope evaluation: the played animations of one anim queue become a
// position, rotation, strength and colour per named target. Begin with a
// queue, answer queries, end; one queue at a time, on one thread (the
// context is global).
//
//   if (mdlBeginEvaluation(paq)) mdlEvaluateEnvelopes(eq);  // else defaults
//   mdlEndEvaluation(paq);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/Animation/AnimQueue.h"

class CAnimHost;
class CDataType;

// One channel of one target: a changed flag (set when an envelope or a
// motion handler wrote it), the value without animation, the blend of the
// current state's animations and the blend over all states.
template<class T> class CChannelEval {
public:
  ULONG er_ulChanged = 0;
  T er_vDefault{};
  T er_vTemporary{};
  T er_vResult{};
  // All three values the default, the flag cleared.
  void Reset(const T &vDefault) {
    er_ulChanged = 0;
    er_vDefault = er_vTemporary = er_vResult = vDefault;
  }
};

class CPositionEval : public CChannelEval<Vector3f> {
public:
  CDataType *mdGetDataType(void) const;
};
class CRotationEval : public CChannelEval<Quaternion> {
public:
  CDataType *mdGetDataType(void) const;
};
class CStrengthEval : public CChannelEval<FLOAT> {
public:
  CDataType *mdGetDataType(void) const;
};
class CColorEval : public CChannelEval<COLOR> {
public:
  CDataType *mdGetDataType(void) const;
};

// The request and its results. A channel kind takes part only when its
// array has exactly one entry per target; targets ascend by the
// identifiers' values (mdlIdentValueLess).
class CEvaluationQuery {
public:
  CStaticStackArray<IDENT> eq_aidEnvelopes;
  CStaticStackArray<CPositionEval> eq_apePositions;
  CStaticStackArray<CRotationEval> eq_areRotations;
  CStaticStackArray<CStrengthEval> eq_aseStrengths;
  CStaticStackArray<CColorEval> eq_aceColors;
  // With one per target, positions come from the position-by-length
  // envelopes scaled by these.
  CStaticStackArray<FLOAT> eq_afPosLengths;

  CDataType *mdGetDataType(void) const;
  // Every count to zero; the memory stays.
  void Clear(void);
};

// One evaluated state.
struct PlayedListEval {
  FLOAT ple_fSeconds = 0.0f;          // since the state opened
  FLOAT ple_fSecondsPlusFade = 0.0f;
  FLOAT ple_fFadeFactor = 1.0f;       // not limited to 1
  INDEX ple_iFirstAnim = 0;           // of the played-animation records
  INDEX ple_ctAnims = 0;
  const PlayedListImp *ple_ppli = nullptr;
};

// While set, evaluations look animations up in this host instead of the
// queue's own (a child model animated by its parent). Null clears it.
void mdlSetEvaluationHostOverride(CAnimHost *pah);
// Prepares the context; TRUE when the evaluated states hold a played
// animation or the queue has a motion handler.
BOOL mdlBeginEvaluation(CAnimQueue *paq);
void mdlEvaluateEnvelopes(CEvaluationQuery &eq);
void mdlEndEvaluation(CAnimQueue *paq);

// One target on a shared query whose three values are the default; the
// result goes to the output and the changed flag is returned. Positions are
// always read from position-by-length envelopes.
BOOL mdlEvaluateStrengthChannel(FLOAT &fValue, const IDENT &idTarget);
BOOL mdlEvaluateRotationChannel(Quaternion &qValue, const IDENT &idTarget);
BOOL mdlEvaluatePositionChannel(Vector3f &vValue, FLOAT fLength, const IDENT &idTarget);

// The prepared context, for tests and tools that look inside.
const CStaticStackArray<PlayedListEval> &mdlGetEvaluatedStates(void);
const CStaticStackArray<PlayedAnimEval> &mdlGetEvaluatedAnims(void);
