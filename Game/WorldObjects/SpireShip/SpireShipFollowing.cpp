// A client's spire ship follows the server's placement: predicted by the
// server's velocity and melted towards the server's placement, or moved
// there at once when it is far off.

#include "Game/WorldObjects/SpireShip/SpireShipEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

void CVQ1SpireSpaceShipEntity::FollowServer(void) {
  const QuatVect qvCurrent = CEntity::GetPlacement();
  const FLOAT fStep = prjGetTimeStep();
  const Vector3f vPredicted = qvCurrent.v + en_vServerVelocity * fStep;
  FLOAT fK = 1.0f;
  if (Length(en_vClientPositionError) < SPIRE_CLIENT_JUMP_DISTANCE) {
    const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    const FLOAT fMelting = pggp != nullptr ? pggp->ggp_snpNetworkParams.snp_fPostionErrorMeltingFactor : 5.0f;
    fK = 1.0f - std::exp(-fStep * fMelting * en_fClientPositionMeltingFactor);
  }
  const Quaternion q = qvCurrent.q;
  Quaternion s = en_qvServer.q;
  if (Dot(q, s) < 0.0f) s = -s;
  const Quaternion qNew = q + (s - q) * fK;
  const FLOAT fSquared = Dot(qNew, qNew);
  const Quaternion qRotation = fSquared > 0.0f ? Normalize(qNew) : Quaternion::Identity();
  const Vector3f vPosition = vPredicted + (en_qvServer.v - vPredicted) * fK;
  SetPlacement(QuatVect(qRotation, vPosition));
}
