#pragma once
// A wind from properties read from outside bytes, for the fuzz entry point
// and the test that runs its seeds: the bytes are read as a metadata file
// of wind properties with any wind type, and the wind made from them in the
// puppets' fuzz world is initialised, asked for its wind at points in and
// around its box at two moments, drawn for debugging and deleted. Whatever
// the values, the type's numbers are finite, the entity blows its own copy
// of the type through its hull and its box is the type's.

#include "Game/Environment/Wind/WindEntity.h"
#include "Game/Environment/Wind/WindTypes.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <string>

// The numbers of a read wind type that must be finite after reading.
inline BOOL wfTypeNumbersFinite(const CWindType *pwt) {
  BOOL b = std::isfinite(pwt->wt_fWindSpeed);
  if (const CWindPoint *pwp = dynamic_cast<const CWindPoint *>(pwt)) b = b && std::isfinite(pwp->wp_fRadius);
  if (const CWindDirectional *pwd = dynamic_cast<const CWindDirectional *>(pwt)) {
    for (FLOAT f : {pwd->wd_fWidth, pwd->wd_fHeight, pwd->wd_fDepth, pwd->wd_fDrift}) b = b && std::isfinite(f);
  }
  if (const CWindVortex *pwv = dynamic_cast<const CWindVortex *>(pwt)) {
    for (FLOAT f : {pwv->wv_fRadius, pwv->wv_fHeight, pwv->wv_fLiftMul, pwv->wv_fTangentMul, pwv->wv_fRadialMul,
                    pwv->wv_fDrift}) {
      b = b && std::isfinite(f);
    }
  }
  return b;
}

// Runs the bytes; FALSE when they hold no wind properties.
inline BOOL wfFuzzWind(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CWindProperties *pwp = filFuzzReadObject<CWindProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pwp == nullptr) return FALSE;
  if (pwp->ep_pwtWind != nullptr) FUZZ_CHECK(wfTypeNumbersFinite(pwp->ep_pwtWind));
  // Links from outside bytes name nothing of this world.
  pwp->ep_pepParent = nullptr;
  CWindEntity *pen = new (mdTypeOf<CWindEntity>()) CWindEntity;
  wldAddEntity(pen);
  pen->OnCreate(pwp);
  pen->OnUpdateProperties(pwp);
  FUZZ_CHECK(pen->en_pre != nullptr && pen->en_pwh != nullptr);
  FUZZ_CHECK(pen->en_pwh->wh_pwtWind == pen->en_pwt);
  FUZZ_CHECK((pen->en_pwt == nullptr) == (pwp->ep_pwtWind == nullptr));
  if (pen->en_pwt != nullptr) {
    FUZZ_CHECK(pen->en_pwt != pwp->ep_pwtWind);
    FUZZ_CHECK(pen->en_pwt->mdGetDataType() == pwp->ep_pwtWind->mdGetDataType());
    Box3f box;
    pen->GetBoundingBox(box);
    const Box3f boxType = pen->en_pwt->GetBox();
    FUZZ_CHECK(memcmp(&box, &boxType, sizeof(box)) == 0);
    QuatVect qv;
    pen->GetPlacement(qv);
    const Time tmSaved = tim_tmCurrentTime;
    for (FLOAT fSeconds : {0.0f, 7.25f}) {
      timSetCurrentTime(timFromSeconds(fSeconds));
      for (const Vector3f &vLocal : {Vector3f(0, 0, 0), box.Min(), box.Max(), Vector3f(1, 2, 3), Vector3f(-50, 0, 0)}) {
        const Vector3f vPoint = qv.TransformPoint(vLocal);
        const Vector3f vType = pen->en_pwt->GetWindVelocity(qv, vPoint);
        const Vector3f vHull = pen->en_pwh->GetWindAt(vPoint);
        // The hull blows the type's wind or none.
        FUZZ_CHECK(memcmp(&vHull, &vType, sizeof(vHull)) == 0 || vHull == Vector3f(0, 0, 0));
      }
    }
    timSetCurrentTime(tmSaved);
  }
  pen->RenderDebugTranslucent3D();
  pen->Deactivate();
  FUZZ_CHECK(pen->en_pwh == nullptr);
  pen->Activate();
  const Handle<CEntity> hen(pen);
  pen->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(pwp);
  return TRUE;
}

// The seeds: each kind of wind, the vortex with a speed that follows a
// line from 0 to 2 over two seconds.
inline std::string wfWindSeed(CDataType *pdtKind) {
  pupFuzzDeclareTypes();
  CWindProperties *pwp = new (mdTypeOf<CWindProperties>()) CWindProperties;
  CWindType *pwt = nullptr;
  if (pdtKind == mdTypeOf<CWindPoint>()) pwt = new (mdTypeOf<CWindPoint>()) CWindPoint;
  if (pdtKind == mdTypeOf<CWindDirectional>()) pwt = new (mdTypeOf<CWindDirectional>()) CWindDirectional;
  if (pdtKind == mdTypeOf<CWindVortex>()) {
    pwt = new (mdTypeOf<CWindVortex>()) CWindVortex;
    const Vector2f av[] = {Vector2f(0, 0), Vector2f(2, 2)};
    pwt->wt_pgSpeedModifier = grNewGraph<CLinearGraph>(av, (INDEX)2);
  }
  FUZZ_CHECK(pwt != nullptr);
  pwt->wt_fWindSpeed = 3.0f;
  pwp->ep_pwtWind = pwt;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CWindProperties>(), pwp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pwp);
  return fuzzStreamBytes(strm);
}
