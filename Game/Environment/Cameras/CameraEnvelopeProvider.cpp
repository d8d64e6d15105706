// The animated camera's targets for the animation tools: names, channels and
// their values without animation, absolute placements both ways, boxes and
// the editor's drawing.

#include "Game/Environment/Cameras/CameraEnvelopeProvider.h"
#include "Game/Environment/Cameras/AnimatedCameraEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Properties/WorldProperties.h"

// Describes the animated camera's channels to the animation tools and converts target placements
// between world space and the space its channels are keyed in. Both conversions start from
// EvaluatePose, which samples the owner's animation at its present time, and go through
// MasterMatrix, so they agree on the root. Nothing is cached here: each conversion looks the owner
// up through m_henOwner and evaluates again, and a missing owner gives the identity or the matrix
// passed in. The target and channel lists come from two constant tables that the count and lookup
// methods share, while drawing takes a finished matrix and asks back for the camera's placement
// when it needs the line to the active target.
CDataType *CCameraEnvelopeProvider::mdGetDataType(void) const { return mdTypeOf<CCameraEnvelopeProvider>(); }

namespace {

struct SCameraTarget {
  const char *ct_strName;
  const char *ct_strParent;
};
// The index of a row is the iTarget of GetEnvelopeTarget, and the count follows the table's size.
// A null parent marks the root.
constexpr SCameraTarget _actTargets[] = {
  {ACE_TARGET_CAMERA, ACE_TARGET_MASTER},
  {ACE_TARGET_TARGET, ACE_TARGET_MASTER},
  {ACE_TARGET_MASTER, nullptr},
};

struct SCameraChannel {
  const char *cc_strName;
  FLOAT cc_fDefault;
};
// The order matters: a target's channels are the first entries of this one table, so "Target" gets
// the three positions, "Master" adds the three rotations and "Camera" takes all ten. A channel
// inserted in the middle would shift the meaning of the counts below.
constexpr SCameraChannel _accCameraChannels[] = {
  {"Pos.X", 0.0f}, {"Pos.Y", 0.0f},    {"Pos.Z", 0.0f},    {"Rot.H", 0.0f},
  {"Rot.P", 0.0f}, {"Rot.B", 0.0f},    {"Val.FOV", 1.0f},  {"Val.Fade", 1.0f},
  {"Val.Aspect", ACE_DEFAULT_ASPECT},  {"Val.Focus", 0.0f},
};
constexpr INDEX CEP_MASTER_CHANNELS = 6;
constexpr INDEX CEP_TARGET_CHANNELS = 3;
constexpr INDEX CEP_CAMERA_CHANNELS = 10;

// What both conversions read from the animation now.
struct SCameraPose {
  QuatVect cp_qvMaster = QuatVect::Identity();
  QuatVect cp_qvCamera = QuatVect::Identity();
  Vector3f cp_vTarget = Vector3f(0, 0, 0);
  // Set when the animation delivered a "Target" position; otherwise cp_vTarget still holds the
  // caller's default.
  BOOL cp_bHasTarget = FALSE;
};

// Without an anim instance or queue the result is the identity for master and camera, with the
// caller's default as target. The default lets a caller recognise a missing target by value, while
// cp_bHasTarget tells it directly.
SCameraPose EvaluatePose(CEntityAnimInstance *peai, const Vector3f &vTargetDefault) {
  SCameraPose cp;
  cp.cp_vTarget = vTargetDefault;
  CAnimQueue *paq = peai != nullptr ? peai->GetAnimQueue() : nullptr;
  if (paq == nullptr) return cp;
  if (mdlBeginEvaluation(paq)) {
    mdlEvaluatePositionChannel(cp.cp_qvMaster.v, 1.0f, IDENT(ACE_TARGET_MASTER));
    mdlEvaluateRotationChannel(cp.cp_qvMaster.q, IDENT(ACE_TARGET_MASTER));
    mdlEvaluatePositionChannel(cp.cp_qvCamera.v, 1.0f, IDENT(ACE_TARGET_CAMERA));
    mdlEvaluateRotationChannel(cp.cp_qvCamera.q, IDENT(ACE_TARGET_CAMERA));
    // Read from the origin: a blend with a far default would lose the value.
    Vector3f vFound(0, 0, 0);
    cp.cp_bHasTarget = mdlEvaluatePositionChannel(vFound, 1.0f, IDENT(ACE_TARGET_TARGET));
    if (cp.cp_bHasTarget) cp.cp_vTarget = vFound;
  }
  // Reached also when mdlBeginEvaluation answered false; just the early return above, which never
  // began, skips it.
  mdlEndEvaluation(paq);
  return cp;
}

// The translation is zero, so multiplying by this on the right turns a placement without moving
// it.
Matrix34f RotationMatrix(const Quaternion &q) { return QuatVect(q, Vector3f(0, 0, 0)).ToMatrix(); }

// The master matrix, moved to the camera's default for a relative path.
Matrix34f MasterMatrix(const CAnimatedCameraEntity &cam, const SCameraPose &cp) {
  const Matrix34f mMaster = cp.cp_qvMaster.ToMatrix();
  // The default stands on the left, so a point passes through the animated master first and the
  // camera's default after it. With no rotations, a default at (10, 0, 0) and a master at (0, 0,
  // 5) give (10, 0, 5).
  return cam.en_bRelativePath ? cam.en_qvDefault.ToMatrix() * mMaster : mMaster;
}

}  // namespace

IDENT CCameraEnvelopeProvider::GetSpecificEnvelope(const IDENT &idEnvelopeType) {
  const char *strType = idEnvelopeType.GetName();
  // The null test comes first because strcmp must not be given a null pointer.
  if (strType != nullptr && strcmp(strType, "Envelope.Camera") == 0) return IDENT(ACE_TARGET_CAMERA);
  return IDENT();
}

// Camera and target positions are both relative to the master, so the look-at rotation is worked
// out in master space and the master matrix is applied once, at the end.
Matrix34f CCameraEnvelopeProvider::GetTargetAbsPlacement(const IDENT &idEnvelopeTarget) {
  CAnimatedCameraEntity *pen = m_henOwner.Get();
  if (pen == nullptr) return Matrix34f::Identity();
  const Vector3f vNone(ACE_NO_TARGET, ACE_NO_TARGET, ACE_NO_TARGET);
  const SCameraPose cp = EvaluatePose(pen->GetAnimInstance(), vNone);
  const Matrix34f mMaster = MasterMatrix(*pen, cp);
  if (idEnvelopeTarget == IDENT(ACE_TARGET_MASTER)) return mMaster;
  // The exact comparison of floats holds because a missing target leaves the default as it was
  // passed in, with no arithmetic on it.
  const BOOL bNoTarget = cp.cp_vTarget == vNone;
  if (idEnvelopeTarget == IDENT(ACE_TARGET_TARGET)) {
    // Without a target its marker sits on the master, instead of 3e38 units away.
    if (bNoTarget) return mMaster;
    return mMaster * Matrix34f(Matrix33f::Identity(), cp.cp_vTarget);
  }
  if (idEnvelopeTarget == IDENT(ACE_TARGET_CAMERA)) {
    // The animated rotation counts when there is nothing to look at or the target lock is off;
    // otherwise the look-at rotation replaces it entirely.
    const Quaternion q = bNoTarget || !pen->en_bTargetLock ? cp.cp_qvCamera.q
                                                           : camLookAtRotation(cp.cp_qvCamera.v, cp.cp_vTarget);
    return mMaster * QuatVect(q, cp.cp_qvCamera.v).ToMatrix();
  }
  conError("Unsupported envelope.\n");
  return mMaster;
}

Matrix34f CCameraEnvelopeProvider::TargetAbsoluteToRelative(const IDENT &idEnvelope, const Matrix34f &mEnvelopeAbs) {
  CAnimatedCameraEntity *pen = m_henOwner.Get();
  if (pen == nullptr) return mEnvelopeAbs;
  if (idEnvelope == IDENT(ACE_TARGET_MASTER)) {
    if (!pen->en_bRelativePath) return mEnvelopeAbs;
    // Undoes the left factor of MasterMatrix. With an unrotated default at x = 10, a master moved
    // to x = 12 is stored as x = 2.
    return mthInvertRigidMatrix(pen->en_qvDefault.ToMatrix()) * mEnvelopeAbs;
  }
  if (idEnvelope != IDENT(ACE_TARGET_TARGET) && idEnvelope != IDENT(ACE_TARGET_CAMERA)) {
    conError("Unsupported envelope.\n");
    return mEnvelopeAbs;
  }
  // The zero default is never read as a target here, since cp_bHasTarget decides below.
  const SCameraPose cp = EvaluatePose(pen->GetAnimInstance(), Vector3f(0, 0, 0));
  const Matrix34f mMasterInverse = mthInvertRigidMatrix(MasterMatrix(*pen, cp));
  if (idEnvelope == IDENT(ACE_TARGET_TARGET)) return mMasterInverse * mEnvelopeAbs;
  const Quaternion qLook =
    cp.cp_bHasTarget ? camLookAtRotation(cp.cp_qvCamera.v, cp.cp_vTarget) : Quaternion::Identity();
  // For a camera locked on its target the absolute matrix is master * position * look. The inverse
  // on the left removes the master and the conjugate on the right removes the look, leaving the
  // position with no extra rotation. Without a target qLook is the identity and the rotation is
  // kept.
  return mMasterInverse * mEnvelopeAbs * RotationMatrix(qLook.Conjugate());
}

Matrix34f CCameraEnvelopeProvider::GetProviderAbsPlacement(void) {
  CAnimatedCameraEntity *pen = m_henOwner.Get();
  if (pen == nullptr || !pen->en_bRelativePath) return Matrix34f::Identity();
  return CEntityEnvelopeProvider::GetProviderAbsPlacement();
}

Box3f CCameraEnvelopeProvider::GetTargetBBox(const IDENT &idEnvelopeTarget) {
  if (idEnvelopeTarget == IDENT(ACE_TARGET_CAMERA) || idEnvelopeTarget == IDENT(ACE_TARGET_TARGET)) {
    // Half a side of 0.3 matches what RenderTarget draws: the camera's front square and the arms
    // of the target's cross both reach 0.3.
    return Box3f(-0.3f, -0.3f, -0.3f, 0.3f, 0.3f, 0.3f);
  }
  // The master is drawn as a flat square at y = 0; the 0.1 up and down gives its box some height.
  if (idEnvelopeTarget == IDENT(ACE_TARGET_MASTER)) return Box3f(-0.5f, -0.1f, -0.5f, 0.5f, 0.1f, 0.5f);
  return Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
}

INDEX CCameraEnvelopeProvider::CountEnvelopeTargets(void) { return (INDEX)std::size(_actTargets); }

void CCameraEnvelopeProvider::GetEnvelopeTarget(INDEX iTarget, CEnvelopeTarget &et) {
  // An index out of range leaves et untouched, so the caller keeps what it had in it.
  if (iTarget < 0 || iTarget >= CountEnvelopeTargets()) return;
  et.et_idTargetName = IDENT(_actTargets[iTarget].ct_strName);
  // The root keeps the parent it was given.
  if (_actTargets[iTarget].ct_strParent != nullptr) et.et_idParentTargetName = IDENT(_actTargets[iTarget].ct_strParent);
}

void CCameraEnvelopeProvider::ScriptGetEnvelopeTarget(INDEX iTarget, CEnvelopeTarget *pet) {
  if (pet != nullptr) GetEnvelopeTarget(iTarget, *pet);
}

INDEX CCameraEnvelopeProvider::CountTargetChannels(const IDENT &idEnvelope) {
  if (idEnvelope == IDENT(ACE_TARGET_MASTER)) return CEP_MASTER_CHANNELS;
  if (idEnvelope == IDENT(ACE_TARGET_TARGET)) return CEP_TARGET_CHANNELS;
  return CEP_CAMERA_CHANNELS;
}

void CCameraEnvelopeProvider::GetTargetChannel(const IDENT &idEnvelope, INDEX iChannel, CChannelDefault &cd) {
  // Set before any check, so a rejected envelope or index still yields 0 and not a stale value.
  cd.cd_fValue = 0.0f;
  INDEX ctChannels = 0;
  if (idEnvelope == IDENT(ACE_TARGET_MASTER)) ctChannels = CEP_MASTER_CHANNELS;
  else if (idEnvelope == IDENT(ACE_TARGET_TARGET)) ctChannels = CEP_TARGET_CHANNELS;
  else if (idEnvelope == IDENT(ACE_TARGET_CAMERA)) ctChannels = CEP_CAMERA_CHANNELS;
  // An unknown envelope has ctChannels 0 and is refused at every index, although
  // CountTargetChannels answers 10 for it. For "Target", index 2 gives "Pos.Z" and index 3 is
  // refused.
  if (iChannel < 0 || iChannel >= ctChannels) return;
  cd.cd_idName = IDENT(_accCameraChannels[iChannel].cc_strName);
  cd.cd_fValue = _accCameraChannels[iChannel].cc_fDefault;
}

void CCameraEnvelopeProvider::GetEnvelopeDefault(const IDENT &idEnvelope, INDEX iChannel, CChannelDefault *pcd) {
  if (pcd != nullptr) GetTargetChannel(idEnvelope, iChannel, *pcd);
}

namespace {
// ctLines must not exceed the rows of the array, as the pointer carries no length.
void DrawLines(const Vector3f (*avLines)[2], INDEX ctLines, COLOR col) {
  for (INDEX i = 0; i < ctLines; i++) gfuDrawLine(avLines[i][0], avLines[i][1], col, 0xFFFFFFFFUL);
}
}  // namespace

void CCameraEnvelopeProvider::RenderTarget(const Matrix34f &mTargetAbs, const IDENT &idEnvelopeTarget,
                                           BOOL bAsSelected, BOOL bIsActive) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetObjectPlacement(mTargetAbs);
  // Selection wins over activity when both are set.
  const COLOR col = bAsSelected ? CEP_COLOR_SELECTED : (bIsActive ? CEP_COLOR_ACTIVE : CEP_COLOR_IDLE);
  if (idEnvelopeTarget == IDENT(ACE_TARGET_CAMERA)) {
    // A cube, and a square in front of it joined to its face that looks
    // along -z.
    const FLOAT c = 0.15f, s = 0.3f;
    // Twelve edges of the cube, four of the square at z = -0.3 and four joining its corners to the
    // cube's face at z = -0.15: twenty lines, the count passed to DrawLines.
    const Vector3f avLines[20][2] = {
      {{-c, -c, -c}, {c, -c, -c}}, {{c, -c, -c}, {c, c, -c}}, {{c, c, -c}, {-c, c, -c}}, {{-c, c, -c}, {-c, -c, -c}},
      {{-c, -c, c}, {c, -c, c}},   {{c, -c, c}, {c, c, c}},   {{c, c, c}, {-c, c, c}},   {{-c, c, c}, {-c, -c, c}},
      {{-c, -c, -c}, {-c, -c, c}}, {{c, -c, -c}, {c, -c, c}}, {{c, c, -c}, {c, c, c}},   {{-c, c, -c}, {-c, c, c}},
      {{-s, -s, -s}, {s, -s, -s}}, {{s, -s, -s}, {s, s, -s}}, {{s, s, -s}, {-s, s, -s}}, {{-s, s, -s}, {-s, -s, -s}},
      {{-s, -s, -s}, {-c, -c, -c}}, {{s, -s, -s}, {c, -c, -c}}, {{s, s, -s}, {c, c, -c}}, {{-s, s, -s}, {-c, c, -c}},
    };
    DrawLines(avLines, 20, col);
  } else if (idEnvelopeTarget == IDENT(ACE_TARGET_TARGET)) {
    const Vector3f avLines[3][2] = {
      {{-0.3f, 0, 0}, {0.3f, 0, 0}}, {{0, -0.3f, 0}, {0, 0.3f, 0}}, {{0, 0, -0.3f}, {0, 0, 0.3f}}};
    DrawLines(avLines, 3, col);
    if (bIsActive) {
      // Both ends of this line are absolute positions, so the target's own placement has to be
      // taken off the device first. The identity stays set when the method returns.
      pgd->SetObjectPlacement(Matrix34f::Identity());
      // The camera's end is evaluated afresh from the animation, while the other end comes from
      // the matrix the caller passed.
      const Vector3f vCamera = GetTargetAbsPlacement(IDENT(ACE_TARGET_CAMERA)).Translation();
      gfuDrawLine(vCamera, mTargetAbs.Translation(), CEP_COLOR_TARGET_LINE, 0xFFFFFFFFUL);
    }
  } else if (idEnvelopeTarget == IDENT(ACE_TARGET_MASTER)) {
    const Vector3f avLines[4][2] = {{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}},
                                    {{0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                                    {{0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}},
                                    {{-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}}};
    DrawLines(avLines, 4, col);
  }
}

void CCameraEnvelopeProvider::RenderTarget_Scr(Matrix34f *pmTargetAbs, const IDENT &idEnvelopeTarget,
                                               BOOL bAsSelected, BOOL bIsActive) {
  if (pmTargetAbs != nullptr) RenderTarget(*pmTargetAbs, idEnvelopeTarget, bAsSelected, bIsActive);
}
