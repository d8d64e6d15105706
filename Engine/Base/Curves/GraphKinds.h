#pragma once
// The kinds of value curve. The two-point kinds (step, step up, step down,
// sine, random) use points 0 and 1: the start and the end of one period or
// ramp. Evaluating a kind with fewer points than it uses gives 0 (a linear
// curve with one point gives that point's y).

#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Base/Memory/Memory.h"
#include <new>
#include <utility>

// The kinds that keep an array of control points.
class CPointGraph : public CGraph {
public:
  virtual CControlPointArray &GetPoints(void) = 0;
  const CControlPointArray &GetPoints(void) const { return const_cast<CPointGraph *>(this)->GetPoints(); }

  CControlPoint *GetControlPointPtr(INDEX iPoint) override;
  INDEX GetControlPointCount(void) override;
  void CopyFrom(const CGraph &grOther) override;
};

class CStepGraph : public CPointGraph {
public:
  CControlPointArray sg_acpControlPoints;
  INDEX sg_ctSteps = 5;

  CStepGraph();
  CDataType *mdGetDataType(void) const override;
  CControlPointArray &GetPoints(void) override { return sg_acpControlPoints; }
  FLOAT Evaluate(FLOAT fX) override;
  CString mdGetName(void) override;
  void CopyFrom(const CGraph &grOther) override;
  CGraph *Clone(void) const override;
};

class CStepUpGraph : public CPointGraph {
public:
  CControlPointArray sug_acpControlPoints;

  CStepUpGraph();
  CStepUpGraph(const Vector2f &vStart, const Vector2f &vEnd);
  CDataType *mdGetDataType(void) const override;
  CControlPointArray &GetPoints(void) override { return sug_acpControlPoints; }
  FLOAT Evaluate(FLOAT fX) override;
  CString mdGetName(void) override;
  CGraph *Clone(void) const override;
};

class CStepDownGraph : public CPointGraph {
public:
  CControlPointArray sdg_acpControlPoints;

  CStepDownGraph();
  CDataType *mdGetDataType(void) const override;
  CControlPointArray &GetPoints(void) override { return sdg_acpControlPoints; }
  FLOAT Evaluate(FLOAT fX) override;
  CString mdGetName(void) override;
  CGraph *Clone(void) const override;
};

class CLinearGraph : public CPointGraph {
public:
  FLOAT lg_fRepeatFactor = 1.0f;
  CControlPointArray lg_acpControlPoints;

  CLinearGraph();
  // Each point becomes a control point, in order.
  CLinearGraph(const Vector2f *avPoints, INDEX ctPoints);
  CDataType *mdGetDataType(void) const override;
  CControlPointArray &GetPoints(void) override { return lg_acpControlPoints; }
  FLOAT Evaluate(FLOAT fX) override;
  BOOL IsValid(void) override;
  void DeleteControlPoint(INDEX iPoint) override;
  BOOL DeleteControlPoints(const CStaticStackArray<INDEX> &aiPoints) override;
  BOOL SetControlPoint(INDEX iPoint, FLOAT fX, FLOAT fY, BOOL bSkipOrderCheck) override;
  BOOL MoveControlPoints(FLOAT fDX, FLOAT fDY, const CStaticStackArray<INDEX> &aiPoints) override;
  INDEX AddControlPoint(FLOAT fX, FLOAT fY, INDEX iID) override;
  CString mdGetName(void) override;
  void CopyFrom(const CGraph &grOther) override;
  CGraph *Clone(void) const override;
};

class CSineGraph : public CPointGraph {
public:
  CControlPointArray sg_acpControlPoints;

  CSineGraph();
  CDataType *mdGetDataType(void) const override;
  CControlPointArray &GetPoints(void) override { return sg_acpControlPoints; }
  FLOAT Evaluate(FLOAT fX) override;
  // Reduces the time's parts one by one, so large times stay exact enough.
  FLOAT EvaluateAtTime(const Time &tm) override;
  CString mdGetName(void) override;
  CGraph *Clone(void) const override;
};

class CRandomGraph : public CPointGraph {
public:
  INDEX rg_iRndBase = 0;
  CControlPointArray rg_acpControlPoints;

  CRandomGraph();
  CDataType *mdGetDataType(void) const override;
  CControlPointArray &GetPoints(void) override { return rg_acpControlPoints; }
  FLOAT Evaluate(FLOAT fX) override;
  CString mdGetName(void) override;
  void CopyFrom(const CGraph &grOther) override;
  CGraph *Clone(void) const override;
};

class CValueGraph : public CGraph {
public:
  CControlPoint vg_cpControlPoint;

  CValueGraph();
  explicit CValueGraph(FLOAT fValue);
  CDataType *mdGetDataType(void) const override;
  FLOAT Evaluate(FLOAT fX) override;
  BOOL IsSingleValue(void) override { return TRUE; }
  BOOL HasSingleValueEditor(void) override { return TRUE; }
  CControlPoint *GetControlPointPtr(INDEX iPoint) override;
  INDEX GetControlPointCount(void) override { return 1; }
  void SetPointFromSingleValue(void) override;
  void OnChanged(void) override;
  CString mdGetName(void) override;
  void CopyFrom(const CGraph &grOther) override;
  CGraph *Clone(void) const override;
};

// Two curves combined; it owns both.
class CCombineGraph : public CGraph {
public:
  GraphCombineOperation cg_gcoOperation = GCO_ADD;
  CGraph *cg_pgrFirst = nullptr;
  CGraph *cg_pgrSecond = nullptr;

  // Both operands single values of 0.
  CCombineGraph();
  ~CCombineGraph() override;
  CDataType *mdGetDataType(void) const override;
  FLOAT Evaluate(FLOAT fX) override;
  CString mdGetName(void) override;
  // Takes the operation and the stretches, and clones of the other's operands.
  void CopyFrom(const CGraph &grOther) override;
  CGraph *Clone(void) const override;
};

template<class T, class... Args> T *grNewGraph(Args &&...args) {
  return new (mdTypeOf<T>()) T(std::forward<Args>(args)...);
}
