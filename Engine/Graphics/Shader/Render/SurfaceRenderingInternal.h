#pragma once
// What the surface renderer's normal path and its debug modes share.

#include "Engine/Base/Types.h"

class CShaderLayerList;
class CDefaultShaderArgs;

void shaSetFirstLayerFlag(BOOL bFirst);
// The default shader with diagnostic arguments.
INDEX shaRenderDefaultArgs(CDefaultShaderArgs &saDebug);
// The debug path: the view's rendering mode, the texture metrics and the
// wireframe overlay.
INDEX shaRenderSurfacesDebug(CShaderLayerList &sll);
