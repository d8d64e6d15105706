#pragma once
// Start of the service "AmbientShadowShader" (its stop is
// renStopAmbientShadowShaderService): on the GL device, "AmbientShadowVS"
// and "AmbientShadowPS" of "Engine/Rendering/AmbientShadowShader.sh" (a
// missing text is fatal) and the unit volume drawn under a model: the cube
// of side 1 around the origin, which holds the shadow's sphere of radius
// 0.5, as 8 vertices and 12 outward-facing triangles.

void renStartAmbientShadowShaderService(void);
