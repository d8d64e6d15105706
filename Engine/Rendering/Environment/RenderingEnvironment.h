#pragma once
// The renderer's execution environment: the context that the frame driver
// counts its frames in. The service "Renderer" adds one to the main thread's
// base set; a thread that renders finds it through its current set.

#include "Engine/Base/Types.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"

#define RENDERINGENVIRONMENT_CLASSNAME "CRenderingEnvironment"

class CRenderingEnvironment : public CExecutionEnvironment {
public:
  // Frames prepared through this environment.
  INDEX re_iFrameNumber = 0;
  // The particle batch of the views this environment renders.
  CParticleBatch re_pbParticles;
  CDataType *mdGetDataType(void) const override { return ClassDataType<CRenderingEnvironment>(); }
};

// The calling thread's rendering environment; null when its set has none.
CRenderingEnvironment *renGetRenderingEnvironment(void);
// The calling thread's environment's frame number, which then moves on by
// one; -1 (and the code guard) without an environment.
INDEX renNextFrameNumber(void);

// Start and stop of the service "Renderer": the environment in the calling
// (main) thread's base set.
void renStartRendererService(void);
void renStopRendererService(void);
