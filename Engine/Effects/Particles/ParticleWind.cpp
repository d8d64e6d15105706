/*
 * Filters the hulls near a box by reflected type into one static list, then sums their wind at a
 * point. Collecting does the type test once, so each query costs only box tests; it has to come
 * first, because queries read whatever the last collection left.
 */
#include "Engine/Effects/Particles/ParticleWind.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Reflection/Types/TypeRelations.h"

static CDynamicContainer<CHull> _chuWindHulls;

void prtCollectWindHulls(const Box3f &box) {
  _chuWindHulls.PopAll();
  CDynamicContainer<CHull> chuNear;
  wldFindHullsNearBox(chuNear, box);
  CDataType *pdtWind = mdTypeOf<CWindHull>();
  for (INDEX i = 0; i < chuNear.Count(); i++) {
    CHull *phu = chuNear[i];
    if (phu == nullptr) continue;
    CDataType *pdt = phu->mdGetDataType();
    if (pdt == pdtWind || mdIsDerivedFrom(pdt, pdtWind)) _chuWindHulls.Add(phu);
  }
}

Vector3f prtGetWindAt(const Vector3f &vPoint) {
  Vector3f vWind(0, 0, 0);
  for (INDEX i = 0; i < _chuWindHulls.Count(); i++) {
    // Unchecked cast: it holds because collecting adds only CWindHull or types derived from it.
    const CWindHull *pwh = static_cast<const CWindHull *>(_chuWindHulls[i]);
    Box3f box;
    pwh->GetAbsoluteBox(box);
    if (vPoint.x < box.x0 || vPoint.x > box.x1 || vPoint.y < box.y0 || vPoint.y > box.y1 || vPoint.z < box.z0 ||
        vPoint.z > box.z1) {
      continue;
    }
    vWind += pwh->GetWindAt(vPoint);
  }
  return vWind;
}

void prtClearWindHulls(void) { _chuWindHulls.PopAll(); }
