// The hovercraft template's gizmo and the hovercraft joint's debug drawing:
// each jet as a cone with a line along its ray.

#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>

// Draws the two jets of a hovercraft joint, front and rear, as cones with a line downwards along
// the frame's Y. The template draws both in one object space and shows the configured reach. The
// live joint moves the object space to each jet in turn and shows the distance its ray measured.
// Both use parallel arrays in which index 0 is the front jet and 1 the rear.
static const Vector3f HOVER_JET_CONE(0.15f, 0.3f, 0.0f);
static constexpr COLOR HOVER_FRONT_COLOR = 0xFFFF0000UL;
static constexpr COLOR HOVER_REAR_COLOR = 0xFF0000FFUL;
static constexpr COLOR HOVER_REACH_COLOR = 0xFFFFFF00UL;
static constexpr COLOR HOVER_HIT_COLOR = 0xFFFF00FFUL;
// The ray to a hit starts this far along the jet frame's Z.
static constexpr FLOAT HOVER_HIT_LINE_SHIFT = 0.05f;
// A hit distance this close to the reach found nothing.
static constexpr FLOAT HOVER_NO_HIT_EPSILON = 0.0001f;

void CHovercraftJointTemplate::RenderGizmo(const QuatVect &qvPlacement, COLOR) const {
  const Matrix34f mObject = phyBeginJointGizmo(qvPlacement, jt_qvRelPlacement, 0.0f);
  const FLOAT afOffsets[2] = {jt_fJetFrontOffset, jt_fJetRearOffset};
  const FLOAT afReaches[2] = {jt_fMaxHeightFront, jt_fMaxHeightRear};
  const COLOR acolJets[2] = {HOVER_FRONT_COLOR, HOVER_REAR_COLOR};
  for (INDEX i = 0; i < 2; i++) {
    const Vector3f vJet(0, 0, afOffsets[i]);
    phyDrawGizmoShape(mObject, GFX_SHAPE_CONE, HOVER_JET_CONE, vJet, Vector3f(0, 0, 0), acolJets[i]);
    gfuDrawLine(vJet, vJet - Vector3f(0, afReaches[i], 0), HOVER_REACH_COLOR, GFU_STIPPLE_SOLID);
  }
}

void CHovercraftJoint::RenderDebug(const QuatVect &, COLOR) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The frame hangs on the source body's placement, so a joint that is not attached draws nothing.
  if (jo_pboSrc == nullptr || pgd == nullptr) return;
  const QuatVect qvFrame = GetAnchorFrame(jo_pboSrc->as_qvAbsPlacement);
  const FLOAT afOffsets[2] = {jo_fJetFrontOffset, jo_fJetRearOffset};
  const FLOAT afReaches[2] = {jo_fMaxFrontHeight, jo_fMaxRearHeight};
  const FLOAT afHits[2] = {jo_fFrontJetHitDist, jo_fRearJetHitDist};
  const COLOR acolJets[2] = {HOVER_FRONT_COLOR, HOVER_REAR_COLOR};
  for (INDEX i = 0; i < 2; i++) {
    // The jet keeps the frame's rotation; only its origin moves along the frame's Z, so the lines
    // below can start near zero.
    const QuatVect qvJet(qvFrame.q, qvFrame.TransformPoint(Vector3f(0, 0, afOffsets[i])));
    pgd->SetObjectPlacement(qvJet.ToMatrix());
    gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, HOVER_JET_CONE}, acolJets[i], FALSE);
    // A distance equal to the reach stands for a miss. With a reach of 2, a distance of 2 draws
    // the full line in the reach colour, while 1.2 draws a line of 1.2 in the hit colour.
    if (std::fabs(afHits[i] - afReaches[i]) <= HOVER_NO_HIT_EPSILON) {
      gfuDrawLine(Vector3f(0, 0, 0), Vector3f(0, -afReaches[i], 0), HOVER_REACH_COLOR, GFU_STIPPLE_SOLID);
    } else {
      const Vector3f vFrom(0, 0, HOVER_HIT_LINE_SHIFT);
      gfuDrawLine(vFrom, vFrom - Vector3f(0, afHits[i], 0), HOVER_HIT_COLOR, GFU_STIPPLE_SOLID);
    }
  }
}
