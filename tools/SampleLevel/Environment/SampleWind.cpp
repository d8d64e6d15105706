/*
 * Builds one vortex wind with a gust curve, places its entity under the caller's ID and returns
 * the ID after it.
 */
#include "tools/SampleLevel/Environment/SampleWind.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Wind/WindEntity.h"
#include "Game/Environment/Wind/WindTypes.h"
#include "Engine/Base/Curves/GraphKinds.h"

ULONG smpAddWind(CWorld *pwo, ULONG ulFirstID) {
  // A vortex 4 m across and 6 m high whose speed swells and fades over 4 s.
  CWindVortex *pwv = new (mdTypeOf<CWindVortex>()) CWindVortex;
  pwv->wt_fWindSpeed = 3.0f;
  pwv->wv_fRadius = 2.0f;
  pwv->wv_fHeight = 6.0f;
  pwv->wv_fRadialMul = 0.5f;
  // The first and last keys are both 0.5, so the curve can repeat without a jump.
  const Vector2f avGusts[] = {Vector2f(0.0f, 0.5f), Vector2f(2.0f, 1.5f), Vector2f(4.0f, 0.5f)};
  pwv->wt_pgSpeedModifier = grNewGraph<CLinearGraph>(avGusts, (INDEX)3);
  CWindProperties *pwp = new (mdTypeOf<CWindProperties>()) CWindProperties;
  pwp->ep_strName = "Whirlwind";
  pwp->ep_pwtWind = pwv;
  // The rope hangs 1.5 m from this axis, inside the 2 m radius.
  pwp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-6.0f, 3.0f, -2.0f)));
  smpPlaceEntity<CWindEntity>(pwo, pwp, ulFirstID);
  return ulFirstID + 1;
}
