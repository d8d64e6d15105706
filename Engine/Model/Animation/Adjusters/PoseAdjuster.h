#pragma once
// The pose adjuster turns a character toward where it looks by blending
// recorded poses. For each pose, lean and weapon position it knows it keeps
// nine recordings of the bones' rotations (straight ahead, left, right, up,
// down and the four diagonals); at run time each bone gains the difference
// between the blend of those recordings for the look direction and the
// straight-ahead one. The same object records: pointed at an entry and a
// look direction, it stores the animation's result there instead.
//
// Recordings are indexed 3 x row + column: rows up (pitch >= 0), level and
// down; columns left (heading >= 0), straight and right. 4 is straight ahead.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/Animation/MotionHandler.h"

class CDataType;

// Look directions an entry does not blend toward.
enum PoseDirectionFlags : ULONG {
  PDF_NONE = 0,
  PDF_LEFT = 1,
  PDF_RIGHT = 2,
  PDF_UP = 4,
  PDF_DOWN = 8,
};

#define POSE_LOOK_DIRECTIONS 9
#define POSE_LOOK_STRAIGHT 4

class CBonePlacement {
public:
  Quaternion bp_qRotation = Quaternion::Identity();
  Vector3f bp_vPosition = Vector3f(0, 0, 0);
  IDENT bp_idName;

  CDataType *mdGetDataType(void) const;
};

// The bones of one look direction, in the order of the query they came from.
class CPoseLookPlacements {
public:
  CStaticStackArray<CBonePlacement> plp_abpBones;

  CDataType *mdGetDataType(void) const;
};

// The nine recordings of one combination of pose, lean and weapon position.
class CPosePlacements {
public:
  // Whoever creates an entry sets its masks and ranges; they start at zero.
  ULONG pp_ulPose = 0;              // bit masks this entry serves
  ULONG pp_ulLean = 0;
  ULONG pp_ulWeaponPos = 0;
  FLOAT pp_fMinH = 0.0f;            // heading and pitch at which the side
  FLOAT pp_fMaxH = 0.0f;            // recordings apply fully; Min is the
  FLOAT pp_fMinP = 0.0f;            // negative side
  FLOAT pp_fMaxP = 0.0f;
  ULONG pp_ulDisabledDirs = PDF_NONE;  // PoseDirectionFlags
  CStaticStackArray<CPoseLookPlacements> pp_plpLookPlacements;

  CPosePlacements() { pp_plpLookPlacements.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const;
};

class CPoseAdjuster : public CMotionHandler {
public:
  BOOL pa_bActive = TRUE;
  INDEX pa_iRecordPose = -1;         // entry to record into; -1: not recording
  // The look direction to record into and the masks are set by whoever
  // creates the adjuster; they start at zero.
  INDEX pa_iRecordLookDir = 0;       // look direction to record into (0 to 8)
  Vector3f pa_vRelLookDirEul = Vector3f(0, 0, 0);  // heading, pitch from straight ahead
  ULONG pa_ulPose = 0;               // bit masks of the current state
  ULONG pa_ulLean = 0;
  ULONG pa_ulWeaponPos = 0;
  CStaticStackArray<CPosePlacements> pa_appPoses;

  CPoseAdjuster() { pa_appPoses.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;

  // The first entry that shares a bit with each current mask, or null
  // (reported once).
  CPosePlacements *FindCurrentPose(void);

  // Blends by the look direction, or records the query's results.
  BOOL AdjustQuery(CEvaluationQuery &eq) override;
  BOOL AdjustRotation(const IDENT &idEnvelope, const Quaternion &qDefault, Quaternion &qResult) override;

private:
  // Stores the query's results into the chosen recording.
  void Record(CEvaluationQuery &eq);
};

// The pose adjuster's interpolation: along the shorter arc, straight lerp
// (not normalised) once the two are within about 8 degrees.
Quaternion mdlPoseSlerp(const Quaternion &qA, const Quaternion &qB, FLOAT fT);
