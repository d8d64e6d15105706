/*
 * Presents the mover to the animation system as a single target with six channels, and converts
 * placements between the world and the mover's default placement. The mover hands itself over
 * through m_mOwner before its anim instance is initialized. The link is a handle, so the methods
 * that need the mover check it first and do without when it is gone.
 */
#include "Game/WorldObjects/Movers/AnimatedMoverEnvelopeProvider.h"
#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Model/Instances/ModelEnvelopeProvider.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Aspects/Aspect.h"

CDataType *CAnimatedMoverEnvelopeProvider::mdGetDataType(void) const {
  return mdTypeOf<CAnimatedMoverEnvelopeProvider>();
}

void CAnimatedMoverEnvelopeProvider::UpdateTargets(void) {
  CAnimatedMoverEntity *pen = m_mOwner.Get();
  if (pen == nullptr) return;
  QuatVect qv;
  pen->GetPlacement(qv);
  if (CAspect *pas = pen->GetAspect(IDENT())) pas->SetAbsolutePlacement(qv);
}

Matrix34f CAnimatedMoverEnvelopeProvider::TargetAbsoluteToRelative(const IDENT &, const Matrix34f &mAbsolute) {
  CAnimatedMoverEntity *pen = m_mOwner.Get();
  if (pen == nullptr) return mAbsolute;
  // Takes the default placement out again, the reverse of what GetAnimatedPlacement does for a
  // relative path. With an unrotated default at (10, 0, 0), an absolute position of (10, 2, 0)
  // becomes (0, 2, 0).
  return mthInvertRigidMatrix(pen->en_qvDefault.ToMatrix()) * mAbsolute;
}

Box3f CAnimatedMoverEnvelopeProvider::GetTargetBBox(const IDENT &) {
  return Box3f(-0.3f, -0.3f, -0.3f, 0.3f, 0.3f, 0.3f);
}

INDEX CAnimatedMoverEnvelopeProvider::CountEnvelopeTargets(void) { return 1; }

// The index is not looked at, since CountEnvelopeTargets gives 1 and there is one answer.
void CAnimatedMoverEnvelopeProvider::GetEnvelopeTarget(INDEX, CEnvelopeTarget &et) {
  et.et_idTargetName = IDENT(AM_TARGET_NAME);
}

INDEX CAnimatedMoverEnvelopeProvider::CountTargetChannels(const IDENT &idTarget) {
  return idTarget == IDENT(AM_TARGET_NAME) ? 6 : 0;
}

void CAnimatedMoverEnvelopeProvider::GetTargetChannel(const IDENT &idTarget, INDEX iChannel, CChannelDefault &cd) {
  if (idTarget != IDENT(AM_TARGET_NAME)) {
    conError("Animated mover envelope provider supports only 'AnimatedMover' envelope\n");
    return;
  }
  // An index outside 0 to 5 leaves the name as the caller had it, but the value is still set to 0.
  if (iChannel >= 0 && iChannel < 6) cd.cd_idName = IDENT(mdl_astrPlacementChannels[iChannel]);
  cd.cd_fValue = 0.0f;
}

namespace {
constexpr SDeclMember _admAnimatedMoverEnvelopeProvider[] = {
  MD_MEMBER(CAnimatedMoverEnvelopeProvider, m_mOwner, mdByIndex(0)).Alias("1"),
};
constexpr SDeclRecord _adrAnimatedMoverEnvelopeProvider[] = {
  mdHandleType(0, "Handle<CAnimatedMoverEntity>", "CAnimatedMoverEntity"),
  mdStruct<CAnimatedMoverEnvelopeProvider>("CAnimatedMoverEnvelopeProvider").Base("CEntityEnvelopeProvider")
    .Members(_admAnimatedMoverEnvelopeProvider),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/AnimatedMoverEnvelopeProvider",
                 _adrAnimatedMoverEnvelopeProvider);
