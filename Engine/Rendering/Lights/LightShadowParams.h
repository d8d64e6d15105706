#pragma once
// How a light's shadow-buffer command reaches the shader light record.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"

class CLightSource;
class CCanvas;

// The canvas leased by the light's shadow-buffer command this frame, or
// null without a command or a canvas.
CCanvas *renGetLightShadowCanvas(const CLightSource *pls);
// A copy of the command's shadow parameters with the canvas's texture as
// the shadow texture (none when pcv is null).
CShadowParams renMakeLightShadowParams(const CLightSource *pls, const CCanvas *pcv);
