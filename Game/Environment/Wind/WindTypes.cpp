/*
 * Computes the wind velocity of three kinds of field at a world point, and supplies their boxes,
 * size handles, editor arrows and debug drawing. Each velocity starts from GetSpeedModifier, which
 * samples the optional graph at the global current time, so the result changes with time though
 * the types keep no running state. The kinds do not test the point against their box; the box only
 * describes the extent. Debug drawing calls the same velocity method, so its arrows show the wind
 * that is really computed. Values read from storage pass through mdPostRead, where a derived kind
 * repairs the base's speed first.
 */
#include "Game/Environment/Wind/WindTypes.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Debug/Editor/WindFieldShapes.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include <algorithm>
#include <cmath>

namespace {

// Reciprocals of lengths are capped, so a zero offset gives a zero wind.
constexpr FLOAT _fMaxReciprocal = 3e38f;
// The editor arrows' thickness: grows with the speed within these bounds.
constexpr FLOAT _fArrowThinnest = 0.05f;
constexpr FLOAT _fArrowThickest = 0.5f;
constexpr FLOAT _fArrowPerSpeed = 0.02f;
// Samples of the debug arrows along each axis of the box, and the longest
// arrow as a part of the box's smallest half-size.
constexpr INDEX _ctDebugSamples = 3;
// The angles (heading, pitch, bank in degrees) that turn the editor arrows'
// up axis onto +X, +Y, +Z and -Z.
constexpr Vector3f _vWindToX(0.0f, 0.0f, -90.0f);
constexpr Vector3f _vWindToY(0.0f, 0.0f, 0.0f);
constexpr Vector3f _vWindToZ(0.0f, 90.0f, 0.0f);
constexpr Vector3f _vWindToMinusZ(0.0f, -90.0f, 0.0f);

// The negated comparison also sends a length that is no number to the cap. A zero length gives
// 3e38 instead of infinity, and zero times that stays zero, where zero times infinity would be no
// number.
FLOAT CappedReciprocal(FLOAT fLength) {
  if (!(fLength > 1.0f / _fMaxReciprocal)) return _fMaxReciprocal;
  return std::min(1.0f / fLength, _fMaxReciprocal);
}

Vector3f CappedNormalize(const Vector3f &v) { return v * CappedReciprocal(Length(v)); }

// The rotation that turns +Y (the axis of the editor and debug shapes) onto
// the unit direction.
Quaternion RotationFromY(const Vector3f &vDir) {
  // The dot product of +Y and the direction is simply its y.
  const FLOAT fDot = vDir.y;
  // Near -Y the quaternion below shrinks towards zero length and cannot be normalised, so a half
  // turn about X is used instead.
  if (fDot < -0.99999f) return Quaternion(1, 0, 0, 0);
  // The cross product of +Y and the direction, with 1 + dot as the scalar part, is twice the
  // half-angle rotation up to scale. For +X it is (0, 0, -1, 1): a turn of -90 degrees about Z,
  // which takes +Y to +X.
  const Quaternion q(vDir.z, 0.0f, -vDir.x, 1.0f + fDot);
  return Normalize(q);
}

// A debug arrow of the wind at the world point.
void DrawDebugArrow(const Vector3f &vAt, const Vector3f &vWind, FLOAT fLongest) {
  const FLOAT fSpeed = Length(vWind);
  // Guards the division below; the negated test also drops a speed that is no number.
  if (!(fSpeed > 0.0001f) || !std::isfinite(fSpeed)) return;
  const Vector3f vDir = vWind / fSpeed;
  // One metre per second draws one unit of length until the cap is reached.
  const FLOAT fLength = std::min(fSpeed, fLongest);
  const FLOAT fThickness = fLength * 0.1f;
  const Quaternion q = RotationFromY(vDir);
  // The shaft is 0.8 of the length centred at 0.4, so it covers 0 to 0.8; the cone, 0.2 long and
  // centred at 0.9, covers 0.8 to 1. Moving one number means moving its partners. A null result
  // means there is nothing to draw on.
  if (phyBeginHullDebugDraw(QuatVect(q, vAt + vDir * (fLength * 0.4f))) == nullptr) return;
  gfxDrawShape(SGfxShape{GFX_SHAPE_CYLINDER, Vector3f(fThickness, fLength * 0.8f, fThickness)}, WT_DEBUG_ARROW_COLOR,
               FALSE);
  phyBeginHullDebugDraw(QuatVect(q, vAt + vDir * (fLength * 0.9f)));
  gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, Vector3f(fThickness * 3.0f, fLength * 0.2f, fThickness * 3.0f)},
               WT_DEBUG_ARROW_COLOR, FALSE);
}

FLOAT Repaired(FLOAT f, FLOAT fDefault, const char *strClass, const char *strMember) {
  return gmSafeFloat(f, fDefault, strClass, strMember);
}

}  // namespace

// ---- base

CWindType::~CWindType() { grDeleteGraph(wt_pgSpeedModifier); }

CDataType *CWindType::mdGetDataType(void) const { return mdTypeOf<CWindType>(); }
CString CWindType::mdGetName(void) const { return CString(); }

void CWindType::mdPostRead(void) { wt_fWindSpeed = Repaired(wt_fWindSpeed, 1.0f, "CWindType", "wt_fWindSpeed"); }

// The outputs are set before the first return, so on FALSE the caller holds 1, 0, 0 and may
// multiply by fNow without looking at the result.
BOOL CWindType::GetSpeedModifier(FLOAT &fNow, FLOAT &fLow, FLOAT &fHigh) const {
  fNow = 1.0f;
  fLow = fHigh = 0.0f;
  if (wt_pgSpeedModifier == nullptr || wt_pgSpeedModifier->GetControlPointCount() <= 0) return FALSE;
  const FLOAT fValue = wt_pgSpeedModifier->EvaluateAtTime(tim_tmCurrentTime);
  const FLOAT fMin = wt_pgSpeedModifier->GetMinY();
  const FLOAT fMax = wt_pgSpeedModifier->GetMaxY();
  // A curve of points that are no numbers modifies nothing.
  if (!std::isfinite(fValue) || !std::isfinite(fMin) || !std::isfinite(fMax)) return FALSE;
  // Written only after all three values have passed, so a half-valid curve never leaks into the
  // outputs.
  fNow = fValue;
  fLow = fMin;
  fHigh = fMax;
  return TRUE;
}

FLOAT CWindType::GetArrowThickness(void) const {
  // Speed 1 gives 0.07 and speed 4 gives 0.13; the cap of 0.5 is reached at 22.5. The sign is
  // dropped because a negative speed reverses the wind, not the arrow's thickness.
  const FLOAT f = _fArrowThinnest + std::fabs(wt_fWindSpeed) * _fArrowPerSpeed;
  return std::isfinite(f) ? std::min(f, _fArrowThickest) : _fArrowThickest;
}

// Draws up to 27 arrows, at 1/6, 1/2 and 5/6 of each side of the box, so none starts on its
// surface.
void CWindType::RenderDebugSamples(const QuatVect &qvField) const {
  const Box3f box = GetBox();
  phyDrawFieldBox(qvField, box, WT_DEBUG_BOX_COLOR);
  const Vector3f vSize = box.Max() - box.Min();
  // A third of the shortest side is also the sample spacing along it, which keeps an arrow from
  // running past its neighbour. The default point field has sides of 20, so its arrows end at
  // about 6.67.
  const FLOAT fLongest = std::min({vSize.x, vSize.y, vSize.z}) / (FLOAT)_ctDebugSamples;
  // A field with a zero or negative side still gets its box drawn, but no arrows.
  if (!(fLongest > 0.0f) || !std::isfinite(fLongest)) return;
  for (INDEX ix = 0; ix < _ctDebugSamples; ix++) {
    for (INDEX iy = 0; iy < _ctDebugSamples; iy++) {
      for (INDEX iz = 0; iz < _ctDebugSamples; iz++) {
        const Vector3f vFraction((ix + 0.5f) / _ctDebugSamples, (iy + 0.5f) / _ctDebugSamples,
                                 (iz + 0.5f) / _ctDebugSamples);
        const Vector3f vLocal(box.x0 + vSize.x * vFraction.x, box.y0 + vSize.y * vFraction.y,
                              box.z0 + vSize.z * vFraction.z);
        const Vector3f vAt = qvField.TransformPoint(vLocal);
        // The middle sample of a point field has no offset, hence zero wind, and is skipped by
        // DrawDebugArrow.
        DrawDebugArrow(vAt, GetWindVelocity(qvField, vAt), fLongest);
      }
    }
  }
}

// ---- point

CDataType *CWindPoint::mdGetDataType(void) const { return mdTypeOf<CWindPoint>(); }
CString CWindPoint::mdGetName(void) const { return "Point"; }

// The fallback repeats the member's initial value in the header; keep the two alike. The same
// holds for the other kinds.
void CWindPoint::mdPostRead(void) {
  CWindType::mdPostRead();
  wp_fRadius = Repaired(wp_fRadius, 10.0f, "CWindPoint", "wp_fRadius");
}

CRenderable *CWindPoint::CreateEditorRenderable(void) const {
  // Half the thickness, as the shapes take a radius. Speed 1 and radius 10 give 0.035 and an arrow
  // 20 long; the floor of four radii keeps an arrow visible when the field's radius is near zero.
  const FLOAT fRadius = GetArrowThickness() * 0.5f;
  // A double arrow along each axis, across the whole field.
  const FLOAT fStrength = std::max(std::fabs(wp_fRadius) * 2.0f, fRadius * 4.0f);
  const Vector3f vCentre(0, 0, 0);
  // The first arrow creates the root; the other two are added under it, so the order matters.
  CPrimitiveRenderable *preRoot = dbgMakeWindFieldShapes(fRadius, fStrength, _vWindToX, vCentre, TRUE);
  dbgAddWindFieldArrow(preRoot, fRadius, fStrength, _vWindToY, vCentre, TRUE);
  dbgAddWindFieldArrow(preRoot, fRadius, fStrength, _vWindToZ, vCentre, TRUE);
  return preRoot;
}

// y and z are dropped, so an uneven stretch (3, 5, 7) reads back as (3, 3, 3).
void CWindPoint::SetStretch(const Vector3f &vStretch) { wp_fRadius = vStretch.x; }
Vector3f CWindPoint::GetStretch(void) const { return Vector3f(wp_fRadius, wp_fRadius, wp_fRadius); }

Box3f CWindPoint::GetBox(void) const {
  const FLOAT r = wp_fRadius;
  return Box3f(-r, -r, -r, r, r, r);
}

Vector3f CWindPoint::GetWindVelocity(const QuatVect &qvField, const Vector3f &vPoint) const {
  FLOAT fNow, fLow, fHigh;
  // The result can be ignored, because fNow is 1 without a modifier. Distance does not weaken the
  // wind: any nonzero offset of ordinary size gives the full speed, also beyond the radius.
  GetSpeedModifier(fNow, fLow, fHigh);
  // Normalised first: the capped reciprocal times a zero offset is zero.
  return CappedNormalize(vPoint - qvField.v) * (wt_fWindSpeed * fNow);
}

void CWindPoint::RenderDebug(const QuatVect &qvField) const { RenderDebugSamples(qvField); }

// ---- directional

CDataType *CWindDirectional::mdGetDataType(void) const { return mdTypeOf<CWindDirectional>(); }
CString CWindDirectional::mdGetName(void) const { return "Directional"; }

void CWindDirectional::mdPostRead(void) {
  CWindType::mdPostRead();
  wd_fWidth = Repaired(wd_fWidth, 10.0f, "CWindDirectional", "wd_fWidth");
  wd_fHeight = Repaired(wd_fHeight, 10.0f, "CWindDirectional", "wd_fHeight");
  wd_fDepth = Repaired(wd_fDepth, 25.0f, "CWindDirectional", "wd_fDepth");
  wd_fDrift = Repaired(wd_fDrift, 1.0f, "CWindDirectional", "wd_fDrift");
}

CRenderable *CWindDirectional::CreateEditorRenderable(void) const {
  const FLOAT fRadius = GetArrowThickness() * 0.5f;
  // Through the box along its -Z axis, centred in it.
  const FLOAT fStrength = std::max(std::fabs(wd_fDepth), fRadius * 4.0f);
  // The arrow is shifted by 0.15 of its length against the direction it points: a depth of 25
  // moves it 3.75 towards +Z.
  return dbgMakeWindFieldShapes(fRadius, fStrength, _vWindToMinusZ, Vector3f(0, 0, 0.15f * fStrength), FALSE);
}

// These are full sizes, halved in GetBox, whereas a point's stretch is a radius that GetBox
// extends both ways.
void CWindDirectional::SetStretch(const Vector3f &vStretch) {
  wd_fWidth = vStretch.x;
  wd_fHeight = vStretch.y;
  wd_fDepth = vStretch.z;
}
Vector3f CWindDirectional::GetStretch(void) const { return Vector3f(wd_fWidth, wd_fHeight, wd_fDepth); }

Box3f CWindDirectional::GetBox(void) const {
  const Vector3f vHalf = Vector3f(wd_fWidth, wd_fHeight, wd_fDepth) * 0.5f;
  return Box3f(-vHalf, vHalf);
}

// The point is unnamed because the wind is the same everywhere in the field.
Vector3f CWindDirectional::GetWindVelocity(const QuatVect &qvField, const Vector3f &) const {
  FLOAT fNow, fLow, fHigh;
  const BOOL bModified = GetSpeedModifier(fNow, fLow, fHigh);
  const FLOAT fDrift = bModified ? (fNow - fLow + (fHigh - fLow) * 0.5f) * wd_fDrift : 0.0f;
  // Built in the field's space and then turned into the world. Speed 1 without a modifier gives
  // (0, 0, -1) before the turn, since the drift is then 0.
  return qvField.TransformDirection(Vector3f(fDrift, 0.0f, -wt_fWindSpeed * fNow));
}

void CWindDirectional::RenderDebug(const QuatVect &qvField) const { RenderDebugSamples(qvField); }

// ---- vortex

CDataType *CWindVortex::mdGetDataType(void) const { return mdTypeOf<CWindVortex>(); }
CString CWindVortex::mdGetName(void) const { return "Vortex"; }

void CWindVortex::mdPostRead(void) {
  CWindType::mdPostRead();
  wv_fRadius = Repaired(wv_fRadius, 7.0f, "CWindVortex", "wv_fRadius");
  wv_fHeight = Repaired(wv_fHeight, 30.0f, "CWindVortex", "wv_fHeight");
  wv_fLiftMul = Repaired(wv_fLiftMul, 1.0f, "CWindVortex", "wv_fLiftMul");
  wv_fTangentMul = Repaired(wv_fTangentMul, 1.0f, "CWindVortex", "wv_fTangentMul");
  wv_fRadialMul = Repaired(wv_fRadialMul, 1.0f, "CWindVortex", "wv_fRadialMul");
  wv_fDrift = Repaired(wv_fDrift, 1.0f, "CWindVortex", "wv_fDrift");
}

CRenderable *CWindVortex::CreateEditorRenderable(void) const {
  const FLOAT fRadius = GetArrowThickness() * 0.5f;
  // Up the axis, centred in the field.
  const FLOAT fStrength = std::max(std::fabs(wv_fHeight), fRadius * 4.0f);
  // Shifted down by 0.15 of the length: 4.5 for a height of 30.
  return dbgMakeWindFieldShapes(fRadius, fStrength, _vWindToY, Vector3f(0, -0.15f * fStrength, 0), FALSE);
}

// z is ignored and GetStretch answers 1 for it. x is a radius but y a full height, so (7, 30)
// gives a box of 14 by 30 by 14.
void CWindVortex::SetStretch(const Vector3f &vStretch) {
  wv_fRadius = vStretch.x;
  wv_fHeight = vStretch.y;
}
Vector3f CWindVortex::GetStretch(void) const { return Vector3f(wv_fRadius, wv_fHeight, 1.0f); }

Box3f CWindVortex::GetBox(void) const {
  const FLOAT r = wv_fRadius;
  const FLOAT h = wv_fHeight * 0.5f;
  return Box3f(-r, -h, -r, r, h, r);
}

Vector3f CWindVortex::GetWindVelocity(const QuatVect &qvField, const Vector3f &vPoint) const {
  FLOAT fNow, fLow, fHigh;
  const BOOL bModified = GetSpeedModifier(fNow, fLow, fHigh);
  // Without a modifier the factor is 1, not 0, so the vortex still turns and pulls at the full
  // speed; wv_fDrift then has no effect.
  const FLOAT fSwirl = bModified ? (fNow - fLow + (fHigh - fLow) * 0.5f) * wv_fDrift : 1.0f;
  const Vector3f vAxis = qvField.TransformDirection(Vector3f(0, 1, 0));
  // Take the default vortex at the origin, unturned, and the point (2, 5, 0). The part along the
  // axis is removed, leaving a radial of (-2, 0, 0); its tangent is (0, 0, -1) and inwards is (-1,
  // 0, 0). With a lift of (0, 1, 0) the wind is (-1, 1, -1), the same at any height.
  const Vector3f vOffset = vPoint - qvField.v;
  // From the point towards the axis, and round it.
  const Vector3f vRadial = vAxis * Dot(vOffset, vAxis) - vOffset;
  // On the axis the radial is zero, and the capped normalising turns both parts to zero, so only
  // the lift remains.
  const Vector3f vTangent = CappedNormalize(Cross(vRadial, vAxis));
  const Vector3f vInwards = CappedNormalize(vRadial);
  return vAxis * (fNow * wt_fWindSpeed * wv_fLiftMul) +
         (vTangent * wv_fTangentMul + vInwards * wv_fRadialMul) * (fSwirl * wt_fWindSpeed);
}

void CWindVortex::RenderDebug(const QuatVect &qvField) const { RenderDebugSamples(qvField); }

// ---- reflection

namespace {

// Editors list the kinds by their display names.
void WindTypeGetName(CString &strName, CDataType *, void *pvValue) {
  // The virtual call answers with the kind's own name through a base pointer; a null value gives
  // an empty name.
  strName = pvValue != nullptr ? static_cast<const CWindType *>(pvValue)->mdGetName() : CString();
}
constexpr auto _adoWindType = mdGlueWith<CWindType>({{DTOB_GETNAME, &mdOperationOf<&WindTypeGetName>}});

constexpr SDeclMember _admWindType[] = {
  MD_MEMBER(CWindType, wt_fWindSpeed, "FLOAT").Display("Speed [m/s]"),
  MD_MEMBER(CWindType, wt_pgSpeedModifier, "CGraph*").Display("Speed modifier").Flags(MDF_OWNS),
};
constexpr SDeclMember _admWindPoint[] = {
  MD_MEMBER(CWindPoint, wp_fRadius, "FLOAT").Display("Radius"),
};
constexpr SDeclMember _admWindDirectional[] = {
  MD_MEMBER(CWindDirectional, wd_fWidth, "FLOAT").Display("Width"),
  MD_MEMBER(CWindDirectional, wd_fHeight, "FLOAT").Display("Height"),
  MD_MEMBER(CWindDirectional, wd_fDepth, "FLOAT").Display("Depth"),
  MD_MEMBER(CWindDirectional, wd_fDrift, "FLOAT").Display("Drift"),
};
constexpr SDeclMember _admWindVortex[] = {
  MD_MEMBER(CWindVortex, wv_fRadius, "FLOAT").Display("Radius"),
  MD_MEMBER(CWindVortex, wv_fHeight, "FLOAT").Display("Height"),
  MD_MEMBER(CWindVortex, wv_fLiftMul, "FLOAT").Display("Lift multiplier"),
  MD_MEMBER(CWindVortex, wv_fTangentMul, "FLOAT").Display("Tangent multiplier"),
  MD_MEMBER(CWindVortex, wv_fRadialMul, "FLOAT").Display("Radial multiplier"),
  MD_MEMBER(CWindVortex, wv_fDrift, "FLOAT").Display("Drift"),
};
// The kinds name their base by string, so these names must match the record of CWindType.
constexpr SDeclRecord _adrWindTypes[] = {
  mdStruct<CWindType>("CWindType").Members(_admWindType).Operations(mdListOf(_adoWindType)),
  mdStruct<CWindPoint>("CWindPoint").Base("CWindType").Display("Point").Members(_admWindPoint),
  mdStruct<CWindDirectional>("CWindDirectional").Base("CWindType").Display("Directional").Members(_admWindDirectional),
  mdStruct<CWindVortex>("CWindVortex").Base("CWindType").Display("Vortex").Members(_admWindVortex),
};

}  // namespace

// Declared with the engine: the engine's wind hulls point to wind types.
MD_DECLARE_BLOCK("Engine", "Game/Environment/Wind/WindTypes", _adrWindTypes);
