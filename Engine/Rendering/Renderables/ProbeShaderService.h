#pragma once
// The service "ProbeShader": the programs "ProbeVS" and "ProbePS" of
// "Engine/Rendering/Renderables/ProbeShader.sh", the probe vertex's layout of
// 5 elements and the level-5 probe sphere, made on the GL device only. An unreadable source is logged and leaves
// the programs and the sphere unmade, so probe previews draw nothing.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

struct SProbeShaderService {
  INDEX pss_iVertexProgram = 0;
  INDEX pss_iPixelProgram = 0;
  UQUAD pss_uqVertexLayout = 0;  // gfxMakeVertexLayout of PROBE_VERTEX_ELEMENTS
  INDEX pss_iSphereBuffer = 0;
  INDEX pss_ctSphereTriangles = 0;
};
extern SProbeShaderService ren_pssProbeShader;

// The probe vertex: position, normal, texture coordinates, colour and the
// tangent with its handedness, one stream each.
#define PROBE_VERTEX_ELEMENTS 5
extern const GfxUsageType ren_agutProbeVertex[PROBE_VERTEX_ELEMENTS];

// The sphere's subdivision level.
#define PROBE_SPHERE_LEVEL 5

void svcStartProbeShader(void);
void svcStopProbeShader(void);
// The start with the programs of another source text.
void renStartProbeShaderFrom(const char *strSourceName);
