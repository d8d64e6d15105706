// The blocking check of an island: a kinematic body (a platform, a door)
// moves on however hard it pushes, so the only way its owner learns that it
// squeezes a body against something that does not give way is this
// notification; the owner may then stop, reverse or crush.

#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include <algorithm>
#include <cmath>

// The contact's normal as the body sees it: pointing from it towards the
// other side.
static Vector3f NormalFrom(const CContactJoint &cj, const CBody *pbo) {
  return cj.jo_pboSrc == pbo ? cj.jo_vNormal : -cj.jo_vNormal;
}

static BOOL IsKinematic(const CBody *pbo) { return pbo != nullptr && (pbo->as_ulFlags & ASF_KINEMATIC); }

// Whether the body, pushed along the normal by the pusher, rests against
// the static world or another kinematic body ahead of it.
static BOOL IsSqueezed(const CBody *pboPushed, const CBody *pboPusher, const Vector3f &vPush) {
  for (CJoint *pjo = pboPushed->bo_pjoFirst; pjo != nullptr; pjo = pjo->GetNextJoint(pboPushed)) {
    const CContactJoint *pcj = dynamic_cast<const CContactJoint *>(pjo);
    if (pcj == nullptr) continue;
    const CBody *pboOther = pcj->GetOtherBody(pboPushed);
    if (pboOther != nullptr && !(IsKinematic(pboOther) && pboOther != pboPusher)) continue;
    // The obstacle pushes back against the push.
    const Vector3f vBack = -NormalFrom(*pcj, pboPushed);
    if (Dot(vBack, vPush) < -PHY_BLOCKING_ALIGNMENT) return TRUE;
  }
  return FALSE;
}

void SolverContext::CheckBlocking(CBody *const *apbo, INDEX ctBodies) {
  for (INDEX iBody = 0; iBody < ctBodies; iBody++) {
    CBody *pboPusher = apbo[iBody];
    if (!IsKinematic(pboPusher)) continue;
    const Vector3f v = pboPusher->GetLinearVelocity();
    const FLOAT fSpeedSq = Dot(v, v);
    if (!(fSpeedSq >= PHY_BLOCKING_MIN_SPEED_SQ) || !std::isfinite(fSpeedSq)) continue;
    const Vector3f vDirection = v * (1.0f / std::sqrt(fSpeedSq));
    sc_apboPushed.clear();
    for (CJoint *pjo = pboPusher->bo_pjoFirst; pjo != nullptr; pjo = pjo->GetNextJoint(pboPusher)) {
      const CContactJoint *pcj = dynamic_cast<const CContactJoint *>(pjo);
      if (pcj == nullptr) continue;
      CBody *pboPushed = pcj->GetOtherBody(pboPusher);
      if (pboPushed == nullptr || IsKinematic(pboPushed)) continue;
      const Vector3f vPush = NormalFrom(*pcj, pboPusher);
      if (!(Dot(vPush, vDirection) > PHY_BLOCKING_ALIGNMENT)) continue;
      // Each pushed body once: one notification however many points touch.
      if (std::find(sc_apboPushed.begin(), sc_apboPushed.end(), pboPushed) != sc_apboPushed.end()) continue;
      sc_apboPushed.push_back(pboPushed);
      if (!IsSqueezed(pboPushed, pboPusher, vPush)) continue;
      const BOOL bPusherIsSource = pcj->jo_pboSrc == pboPusher;
      SContactNotification cn;
      cn.cn_ulFlags = 0;
      cn.cn_phuThis = bPusherIsSource ? pcj->jo_phuSrc : pcj->jo_phuDst;
      cn.cn_phuOther = bPusherIsSource ? pcj->jo_phuDst : pcj->jo_phuSrc;
      cn.cn_pmaThis = bPusherIsSource ? pcj->jo_pmaSrc : pcj->jo_pmaDst;
      cn.cn_pmaOther = bPusherIsSource ? pcj->jo_pmaDst : pcj->jo_pmaSrc;
      cn.cn_vPoint = pcj->jo_vPosition;
      cn.cn_vNormal = vPush;
      cn.cn_fDepth = pcj->jo_fDepth;
      sc_cnqNotifications.AddBlocked(cn);
    }
  }
}
