/*
 * Turns a placed light into a draw command when a view collects it. Collection rejects lights that
 * are switched off, ended or too small on screen, then fills a CFastLightRenCmd with the distance
 * fade and the projector's animated offset; the command comes back for the colour when it is
 * drawn. Colour, ending and offset are worked out from the start time and the current time, so no
 * state is advanced per frame.
 */
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/FastLights/FastLightRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>

BOOL ren_bFastLights = TRUE;
BOOL ren_bDynamicFastLights = TRUE;

CDataType *CFastLightRenderable::mdGetDataType(void) const { return mdTypeOf<CFastLightRenderable>(); }

CFastLightRenderable::CFastLightRenderable() { re_mlMirrorLevel = ML_EFFECTS; }

CFastLightRenderable::~CFastLightRenderable() {
  flre_pgaGenericAnimator = nullptr;
  flre_pflpParams = nullptr;
}

// Shares the given parameters only at scale 1 and when they are in a file; otherwise it makes a
// private copy. A scale of 1.5 turns a fall-off of 20 into 30 in the copy and leaves the source as
// it was.
void CFastLightRenderable::SetParams(CFastLightParams *pflp, FLOAT fScale) {
  Ptr<CFastLightParams> pflpOld = flre_pflpParams;
  if (pflp == nullptr || (fScale == 1.0f && pflp->IsInFile())) {
    // Nothing to copy without parameters, whatever the scale.
    flre_pflpParams = pflp;
  } else {
    // A private copy of the parameters' own type.
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pflp->mdGetDataType());
    // If this gives null, the light ends up without parameters: its colour is zero, its box is
    // empty and it collects no command.
    CFastLightParams *pflpCopy = dynamic_cast<CFastLightParams *>(static_cast<CObject *>(mp.mp_pvObject));
    if (pflpCopy != nullptr) {
      pflpCopy->CopyFrom(*pflp);
      pflpCopy->flp_fShadowHotSpot *= fScale;
      pflpCopy->flp_fFallOff *= fScale;
    }
    flre_pflpParams = pflpCopy;
  }
  const CFastLightParams *pflpNew = flre_pflpParams.Get();
  // The bounding box comes from the fall-off, so a new radius is reported as a move to the same
  // placement.
  if (pflpOld.Get() != nullptr && pflpNew != nullptr && pflpNew->flp_fFallOff != pflpOld->flp_fFallOff) {
    const QuatVect qv = GetAbsolutePlacement();
    OnPlacementChanged(qv, qv);
  }
}

const Vector3f &CFastLightRenderable::RandomVector(void) const {
  return mthGetRandomVector((INDEX)(re_ulSerial & 0x3FFUL));
}

Color4f CFastLightRenderable::GetColor(void) const {
  const CFastLightParams *pflp = flre_pflpParams.Get();
  if (pflp == nullptr) return Color4f(0, 0, 0, 0);
  FLOAT fPhase = 0.0f;
  CGenericAnimator *pga = const_cast<Ptr<CGenericAnimator> &>(flre_pgaGenericAnimator).Get();
  if (pga != nullptr) {
    fPhase = pga->GetValue();
  } else if (pflp->flp_fAnimationDuration > 0.0f && flre_tmStart != FLRE_INVALID_TIME) {
    fPhase = timToSeconds(tim_tmCurrentTime - flre_tmStart) / pflp->flp_fAnimationDuration;
    // Five seconds into a two-second animation gives 2.5: it holds at 1, or when looping wraps to
    // 0.5, and to 0.75 with a random x of 0.25.
    if (pflp->flp_flatAnimType != FLAT_LOOPING) {
      fPhase = std::min(fPhase, 1.0f);
    } else {
      if (pflp->flp_bRandomizeAnimation) fPhase += RandomVector().x;
      fPhase -= std::floor(fPhase);
    }
  }
  return pflp->flp_gradColor.GetColor4fAt(fPhase);
}

// With an animator, the persistent flag, a duration of 0 or an unset start time, the light never
// ends by itself. A duration of 2 has ended once exactly 2 seconds have passed.
BOOL CFastLightRenderable::HasEnded(void) const {
  const CFastLightParams *pflp = flre_pflpParams.Get();
  if (flre_bPersistent || pflp == nullptr || flre_pgaGenericAnimator.Get() != nullptr) return FALSE;
  if (pflp->flp_flatAnimType != FLAT_DISAPPEAR_ON_END || !(pflp->flp_fAnimationDuration > 0.0f)) return FALSE;
  if (flre_tmStart == FLRE_INVALID_TIME) return FALSE;
  return timToSeconds(tim_tmCurrentTime - flre_tmStart) >= pflp->flp_fAnimationDuration;
}

Box3f CFastLightRenderable::GetBoundingBox(void) const {
  const CFastLightParams *pflp = flre_pflpParams.Get();
  if (pflp == nullptr) return Box3f::Empty();
  const FLOAT f = pflp->flp_fFallOff;
  return Box3f(Vector3f(-f, -f, -f), Vector3f(f, f, f));
}

FLOAT renGetFastLightFade(FLOAT fFallOff, FLOAT fDistance2, FLOAT fFOVTan) {
  if (!(fDistance2 > 0.01f)) return 1.0f;
  // The squared ratio of fall-off to distance stands for the size on screen. With a fall-off of 20
  // and a tangent of 1, distance 400 gives 0.0025 and full light, 500 gives 0.0016 and a fade of
  // 0.625, and beyond 2000 the -1 tells the caller to drop the light.
  const FLOAT e = fFallOff * fFallOff / fDistance2 * fFOVTan;
  if (!(e >= 0.0001f)) return -1.0f;
  if (e < 0.0025f) return std::clamp((e - 0.0001f) / 0.0024f, 0.0f, 1.0f);
  return 1.0f;
}

FLOAT renGetFastLightLoopPhase(FLOAT fOffset, FLOAT fSeconds, FLOAT fPeriod) {
  if (!(fPeriod > 0.0f)) return 0.0f;
  // Offset 0.25, 7 seconds and a period of 2 give 3.625 and so phase 0.625. A tiny period can
  // overflow the division, which the next test turns into 0.
  const FLOAT f = (fOffset + fSeconds) / fPeriod;
  if (!std::isfinite(f)) return 0.0f;
  return f - std::floor(f);
}

CObjRenCmd *CFastLightRenderable::CollectRenderCommands(void) {
  CFastLightParams *pflp = flre_pflpParams.Get();
  if (pflp == nullptr || !ren_bFastLights || (!flre_bPersistent && !ren_bDynamicFastLights)) return nullptr;
  if (HasEnded()) return nullptr;
  const Vector3f vPos = GetAbsolutePlacement().v;
  const Vector3f vDelta = vPos - ren_sfFrame.sf_vViewerPosition;
  const FLOAT fFade = renGetFastLightFade(pflp->flp_fFallOff, Dot(vDelta, vDelta), ren_sfFrame.sf_fFieldOfViewTan);
  if (fFade < 0.0f) return nullptr;

  CFastLightRenCmd *pflrc = renNewFastLightRenCmd();
  if (pflrc == nullptr) return nullptr;
  if (!pflrc->CullObject(this, 1000000.0f, 0.0f, FALSE)) {
    pflrc->Discard();
    return nullptr;
  }
  pflrc->flrc_fFade = fFade;

  const Vector3f &vRandom = RandomVector();
  const FLOAT fSeconds = flre_tmStart != FLRE_INVALID_TIME ? timToSeconds(tim_tmCurrentTime - flre_tmStart) : 0.0f;
  CGraph *const apgr[3] = {pflp->flp_pgrOffsetX, pflp->flp_pgrOffsetY, pflp->flp_pgrOffsetZ};
  const FLOAT afPeriod[3] = {pflp->flp_fXAnimationLoopPeriod, pflp->flp_fYAnimationLoopPeriod,
                             pflp->flp_fZAnimationLoopPeriod};
  const FLOAT afRandom[3] = {vRandom.x, vRandom.y, vRandom.z};
  for (INDEX i = 0; i < 3; i++) {
    // Each axis has its own random offset and period, and the curves loop whatever
    // flp_flatAnimType says.
    const FLOAT fPhase = renGetFastLightLoopPhase(afRandom[i], fSeconds, afPeriod[i]);
    pflrc->flrc_afOffset[i] = apgr[i] != nullptr ? apgr[i]->Evaluate(fPhase) : 0.0f;
  }
  pflrc->flrc_fShadowHotSpot = pflp->flp_fShadowHotSpot;
  return pflrc;
}

namespace {
constexpr SDeclMember _admFastLightRenderable[] = {
  MD_MEMBER(CFastLightRenderable, flre_pflpParams, mdByIndex(0)),
  MD_MEMBER(CFastLightRenderable, flre_tmStart, "Time"),
  MD_MEMBER(CFastLightRenderable, flre_bPersistent, "BOOL"),
  MD_MEMBER(CFastLightRenderable, flre_pgaGenericAnimator, mdByIndex(1)),
};
// The member table's mdByIndex(0) and mdByIndex(1) refer to the two Ptr records numbered here.
constexpr SDeclRecord _adrFastLightRenderable[] = {
  mdSmartPointerType(0, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdSmartPointerType(1, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdStruct<CFastLightRenderable>("CFastLightRenderable").Base("CRenderable").Members(_admFastLightRenderable),
  MD_GLOBAL(ren_bFastLights, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_SAVED),
  MD_GLOBAL(ren_bDynamicFastLights, "BOOL").Flags(MDGF_CONSOLEVAR),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/FastLightRenderable", _adrFastLightRenderable);
