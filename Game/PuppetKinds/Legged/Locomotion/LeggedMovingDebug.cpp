// What the legged drive shows while its debug categories are on: the values
// of the step in the debug panel, and the front and look as arrows above
// the puppet. Nothing here changes the motion.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Core/Startup/StaticRegistration.h"

// Publishes the values of one legged step through two independent debug categories, one for
// numbers and texts and one for arrows. The step calls LocoDebug last, so the values in
// SLeggedStep are those left after pose, front, joint and body were worked out, and they stand
// beside the puppet's own fields. The helpers turn quadrants and enumerations into text. A
// category that is off has its debug objects removed instead.
DEBUG_CATEGORY(dbg_idLeggedPuppetMoving, "Legged puppet moving");
DEBUG_CATEGORY(dbg_idLeggedPuppetMovingVectors, "Legged puppet moving vectors");

namespace {

// Right is -1 and not 3, so quadrants run from -1 to 2. Another value gives an empty text rather
// than a wrong name.
const char *QuadrantName(INDEX iQuadrant) {
  switch (iQuadrant) {
    case 0: return "Forward";
    case 1: return "Left";
    case 2: return "Back";
    case -1: return "Right";
    default: return "";
  }
}

// The value of the pose is the index into the table, so the names must keep the order of
// EPuppetPose. A pose added after PP_RIDDEN shows as empty text until both the table and the bound
// are extended.
const char *PoseName(EPuppetPose pp) {
  static const char *const astrNames[] = {"PP_INVALID", "PP_STAND", "PP_CROUCH", "PP_DIVE",    "PP_SWIM",  "PP_FLY",
                                          "PP_FALL",    "PP_ROLL",  "PP_KO",     "PP_RIDDING", "PP_RIDDEN"};
  return pp >= 0 && pp <= PP_RIDDEN ? astrNames[pp] : "";
}

// Indexed by value like the pose names: the table has to follow the order of EMovingDirection,
// with MD_DOWN as its last entry.
const char *DirectionName(EMovingDirection md) {
  static const char *const astrNames[] = {"MD_INVALID", "MD_LEFT",     "MD_FORWARD",   "MD_RIGHT", "MD_BACKWARD",
                                          "MD_STOP",    "MD_TURNLEFT", "MD_TURNRIGHT", "MD_UP",    "MD_DOWN"};
  return md >= 0 && md <= MD_DOWN ? astrNames[md] : "";
}

}  // namespace

void CLeggedPuppetEntity::LocoDebug(SLeggedStep &ls) {
  // With debugging disallowed neither branch below runs, so nothing is removed here either.
  if (!dbgIsDebuggingAllowed()) return;
  const CMetaHandle mh(this, mdGetDataType());
  const IDENT idCat = dbg_idLeggedPuppetMoving;
  if (dbgIsCategoryActive(idCat)) {
    const Vector3f &t = ls.ls_vTempo;
    dbgGetDebugVector3f(mh, idCat, "en_vDesiredTempoAbs", en_vDesiredTempoAbs);
    dbgGetDebugAngle3f(mh, idCat, "en_vDesiredLookDirEul", en_vDesiredLookDirEul);
    dbgGetDebugAngle(mh, idCat, "fRenderableRotationSpeed", ls.ls_fRenderRotation);
    dbgGetDebugAngle(mh, idCat, "fTurningSpeed", ls.ls_fTurning);
    dbgGetDebugBool(mh, idCat, "en_bAutoAnimations", en_bAutoAnimations);
    dbgGetDebugBool(mh, idCat, "en_bLookAhead", en_bLookAhead);
    // This is the speed after the step's own changes, such as the halving for a crouch, and not
    // the bare result of GetMovingSpeedFactor.
    dbgGetDebugFloat(mh, idCat, "fMoveSpeed", ls.ls_fSpeed);
    dbgGetDebugBool(mh, idCat, "bDesiresMoving", ls.ls_bMoving);
    dbgGetDebugBool(mh, idCat, "en_bAddingThrust", en_bAddingThrust);
    // The tempo can differ from en_vDesiredTempoAbs above: under MT_DRIVE_STEER_LOOK its
    // horizontal part is rebuilt along the front.
    dbgGetDebugVector3f(mh, idCat, "vDesiredTempoXZ", Vector3f(t.x, 0.0f, t.z));
    dbgGetDebugAngle(mh, idCat, "fDesiredTempoH", ls.ls_fTempoHeading);
    dbgGetDebugString(mh, idCat, "iFrontQuadrant", QuadrantName(ls.ls_iFrontQuadrant));
    dbgGetDebugAngle3f(mh, idCat, "en_vForcedDesiredFrontEul", en_vForcedDesiredFrontEul);
    dbgGetDebugBool(mh, idCat, "en_bForcingDesiredFront", en_bForcingDesiredFront);
    dbgGetDebugAngle(mh, idCat, "fFrontDelta", ls.ls_fFrontDelta);
    dbgGetDebugAngle(mh, idCat, "fFrontRotation", ls.ls_fFrontRotation);
    dbgGetDebugString(mh, idCat, "iMoveQuadrant", QuadrantName(ls.ls_iMoveQuadrant));
    dbgGetDebugString(mh, idCat, "en_ppPuppetPose", PoseName(en_ppPuppetPose));
    dbgGetDebugFloat(mh, idCat, "en_fFluidRatio", en_fFluidRatio);
    dbgGetDebugString(mh, idCat, "en_mdMoveDirection", DirectionName(en_mdMoveDirection));
    dbgGetDebugAngle3f(mh, idCat, "en_vLookDirEul", en_vLookDirEul);
    dbgGetDebugAngle3f(mh, idCat, "en_vFrontEul", en_vFrontEul);
  } else {
    dbgRemoveDebugObjects(mh, IDENT(), idCat);
  }
  const IDENT idVectors = dbg_idLeggedPuppetMovingVectors;
  if (dbgIsCategoryActive(idVectors)) {
    // Both arrows start from the same point, so the angle between them shows how far the look is
    // turned away from the front.
    const Vector3f vAbove = GetPlacement().v + Vector3f(0.0f, 0.1f, 0.0f);
    dbgAddDebugVector(mh, idVectors, "Front", vAbove, lgdDirection(en_vFrontEul.x, en_vFrontEul.y), 0xFF00FF00UL,
                      0.015f);
    dbgAddDebugVector(mh, idVectors, "Look", vAbove, lgdDirection(en_vLookDirEul.x, en_vLookDirEul.y), 0xFFFF0000UL,
                      0.015f);
  } else {
    dbgRemoveDebugObjects(mh, IDENT(), idVectors);
  }
}
