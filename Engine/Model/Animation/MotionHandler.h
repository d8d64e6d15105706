#pragma once
// Motion handlers correct what an anim queue's evaluation computed before
// bones are placed (aiming a spine, imposing computed placements). A queue
// lists its handlers without owning them; every evaluation of the queue
// passes its results through them in list order.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/Ident.h"

class CEvaluationQuery;

class CMotionHandler : public CObject {
public:
  ~CMotionHandler() override = default;
  CDataType *mdGetDataType(void) const override;
  // Around one evaluation of the queue; the base does nothing.
  virtual void BeginEvaluation(void) {}
  virtual void EndEvaluation(void) {}
  // Adjusts a query's results: the base hands each target's present
  // channels to the operations below and marks what they changed.
  virtual BOOL AdjustQuery(CEvaluationQuery &eq);
  // Each may change the result; TRUE means changed. The base changes nothing.
  virtual BOOL AdjustPosition(const IDENT &idEnvelope, const Vector3f &vDefault, Vector3f &vResult);
  virtual BOOL AdjustRotation(const IDENT &idEnvelope, const Quaternion &qDefault, Quaternion &qResult);
  virtual BOOL AdjustStrength(const IDENT &idEnvelope, const FLOAT &fDefault, FLOAT &fResult);
  virtual BOOL AdjustColor(const IDENT &idEnvelope, const COLOR &colDefault, COLOR &colResult);
  virtual BOOL AdjustScaledPosition(const IDENT &idEnvelope, const Vector3f &vDefault, Vector3f &vResult, FLOAT fLength);
};
