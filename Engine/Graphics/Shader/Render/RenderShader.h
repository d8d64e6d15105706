#pragma once
// Drawing one {shader, arguments} layer of the geometry in the draw state:
// the forced shader when one is in force, else the given shader, else the
// default shader. The layer's own modifiers are pushed, the effective
// arguments resolved and the execution mode on top runs the shader.

#include "Engine/Base/Types.h"

class CShader;
class CShaderArgs;

// Returns the passes drawn (below 0: the shader failed). Nothing is drawn
// without any shader to draw with.
INDEX shaRenderShader(CShader *psh, CShaderArgs *psa);

// The effective arguments being drawn (null outside a shader call); the
// UV-map lookup names them in its report.
const CShaderArgs *shaGetArgsBeingRendered(void);

// The default shader draws surfaces without material, the debug views and
// the error fallback; its service installs it (tests install a stand-in).
// The arguments are the ones it draws with when a surface gives none.
void shaSetDefaultShader(CShader *psh, CShaderArgs *psaDefault);
CShader *shaGetDefaultShader(void);
CShaderArgs *shaGetDefaultShaderArgs(void);
// The shader of the texture-metrics view; installed by its service.
void shaSetTextureMetricsShader(CShader *psh);
CShader *shaGetTextureMetricsShader(void);
