#pragma once
// Effects for the fuzz entry point and the tests that run it: an effect is
// prepared as reading prepares it, instanced, started and drawn for two
// seconds of frames, its scene batch flushed after every frame.

#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"

// Thirty frames a second for two seconds from one second on, the effect
// placed away from the origin and moving; every query of the instance is
// asked on the way. Returns the frames in which something was drawn.
inline INDEX fxFuzzPlayEffect(CEffect &ef) {
  const Time tmSaved = tim_tmCurrentTime;
  INDEX ctDrawn = 0;
  {
    CEffectInstance ei;
    ei.SetEffect(&ef, 1.0f, 1.0f);
    ei.ei_bBatched = TRUE;
    ei.ei_vCollisionNormal = Vector3f(0, 1, 0);
    timSetCurrentTime(Time{(SQUAD)1 << 32});
    ei.StartEffect(TRUE, QuatVect::Identity());
    for (INDEX iFrame = 0; iFrame <= 60; iFrame++) {
      timSetCurrentTime(Time{((SQUAD)1 << 32) + iFrame * (((SQUAD)1 << 32) / 30)});
      const QuatVect qv(Quaternion::Identity(), Vector3f(0.1f * iFrame, 0, -5));
      Box3f box = Box3f::Empty();
      if (ei.Render(box, qv, Vector3f(3, 0, 0), 5.0f, 5.0f, nullptr)) ctDrawn++;
      if (prtStartFlushing()) prtFlushSection(5.0f);
      prtFinishFlushing();
      if (iFrame == 40) ei.DisableEmitting();
      ei.GetDyingTime();
      ei.GetExistanceTime();
    }
    ei.Clear();
    ei.StopEffect();
  }
  timSetCurrentTime(tmSaved);
  prtEmptyBatch();
  return ctDrawn;
}
