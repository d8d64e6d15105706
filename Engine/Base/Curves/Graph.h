#pragma once
// Value curves: a CGraph maps one float parameter to one float value.
// Designers attach curves to entity, particle, AI, HUD and shader parameters;
// the class chooses the kind. Control points are stored unstretched: editing
// divides by the stretches on the way in and multiplies on the way out.
//
// Every modification counts a change in gr_ctChanges (holders compare it)
// and then runs OnChanged; refused edits log at the information level and
// change nothing. Members of type pointer-to-CGraph own their curve.

#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/MetaPointerValue.h"

// Flag bits of gr_ulFlags: set, moved or added points get a whole x.
#define GRF_SNAPX 0x8UL

enum GraphCombineOperation : SLONG {
  GCO_MIN = 0,
  GCO_MAX = 1,
  GCO_MULTIPLY = 2,
  GCO_ADD = 3,
  GCO_SUB = 4,
};

// How a control point may be dragged in an editor.
enum ControlPointType : SLONG {
  CPT_NONE = 0,
  CPT_VERTICAL = 1,
  CPT_HORIZONTAL = 2,
  CPT_BOTH = 3,
};

class CControlPoint {
public:
  Vector2f cp_vPos = Vector2f(0.0f, 0.0f);
  INDEX cp_iID = 0;
};

typedef CStaticStackArray<CControlPoint> CControlPointArray;

class CGraph : public CObject {
public:
  FLOAT gr_fStretchY = 1.0f;
  FLOAT gr_fStretchX = 1.0f;
  ULONG gr_ulFlags = 0;
  INDEX gr_ctChanges = 0;
  INDEX gr_ctControlPointsID = 0;
  FLOAT gr_fSingleValue = 0.0f;
  FLOAT gr_fInvStretchX = 1.0f;  // not reflected: 1 / gr_fStretchX

  CGraph() = default;
  CGraph(const CGraph &) = delete;
  CGraph &operator=(const CGraph &) = delete;

  // After reading: recomputes the inverse stretch.
  virtual void mdPostRead(void);
  // After an edit: mpChanged names the edited member (mpMember is not
  // examined). Nothing happens without a type or an address, so the call
  // through the type's operation table, which passes none, does nothing; the
  // single value sets the point first; then a change is counted.
  virtual void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
  virtual void SetStretchX(FLOAT fStretchX);
  virtual void SetStretchY(FLOAT fStretchY);
  virtual void DeleteControlPoint(INDEX iPoint);
  virtual BOOL DeleteControlPoints(const CStaticStackArray<INDEX> &aiPoints);
  virtual BOOL SetControlPoint(INDEX iPoint, FLOAT fX, FLOAT fY, BOOL bSkipOrderCheck);
  // The point times the stretches; false when the index names no point.
  virtual BOOL GetControlPoint(INDEX iPoint, Vector2f &vPoint);
  virtual FLOAT Evaluate(FLOAT fX) = 0;
  virtual FLOAT EvaluateAtTime(const Time &tm);
  virtual BOOL IsValid(void);
  virtual BOOL IsSingleValue(void);
  // The smallest (largest) stretched y of the points; 3e38 (-3e38) without.
  virtual FLOAT GetMinY(void);
  virtual FLOAT GetMaxY(void);
  virtual BOOL MoveControlPoints(FLOAT fDX, FLOAT fDY, const CStaticStackArray<INDEX> &aiPoints);
  // The index of the new point, or -1 when the kind takes no new points.
  virtual INDEX AddControlPoint(FLOAT fX, FLOAT fY, INDEX iID);
  virtual CControlPoint *GetControlPointPtr(INDEX iPoint);
  virtual INDEX GetControlPointCount(void);
  virtual BOOL HasSingleValueEditor(void);
  virtual void SetPointFromSingleValue(void);
  virtual void OnChanged(void);
  virtual CString mdGetName(void);
  // Copies from a curve of the same kind.
  virtual void CopyFrom(const CGraph &grOther) = 0;
  virtual CGraph *Clone(void) const = 0;

protected:
  void CountChange(void);
  FLOAT SnapX(FLOAT fX) const;
  void CopyGraphMembers(const CGraph &grOther);
};

// Deletes a curve a holder owns (uncounted from its type); null is ignored.
void grDeleteGraph(CGraph *pgr);
// A new curve of the kind T, charged to its type.
template<class T, class... Args> T *grNewGraph(Args &&...args);

// Copies a point array: a fresh copy with the source's allocation step; an
// empty source leaves the destination empty with its step unchanged.
void grCopyControlPoints(CControlPointArray &acpDest, const CControlPointArray &acpSource);
// Whether the points are in non-decreasing order of x.
BOOL grArePointsOrdered(const CControlPointArray &acp);
