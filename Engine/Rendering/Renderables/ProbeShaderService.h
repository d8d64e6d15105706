#pragma once
// The service "ProbeShader": the programs "ProbeVS" and "ProbePS" of
// "Engine/Rendering/Renderables/ProbeShader.sh" and the level-5 probe
// sphere, made on the GL device. An unreadable source is logged and leaves
// the programs and the sphere unmade, so probe previews draw nothing.

#include "Engine/Base/Types.h"

struct SProbeShaderService {
  INDEX pss_iVertexProgram = 0;
  INDEX pss_iPixelProgram = 0;
  INDEX pss_iSphereBuffer = 0;
  INDEX pss_ctSphereTriangles = 0;
};
extern SProbeShaderService ren_pssProbeShader;

// The sphere's subdivision level.
#define PROBE_SPHERE_LEVEL 5

void svcStartProbeShader(void);
void svcStopProbeShader(void);
// The start with the programs of another source text.
void renStartProbeShaderFrom(const char *strSourceName);
