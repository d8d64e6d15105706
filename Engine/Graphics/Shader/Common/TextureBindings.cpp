#include "Engine/Graphics/Shader/Common/TextureBindings.h"

Vector2f shaBindFastLightBuffer(INDEX, GfuBlendType, BOOL) { return Vector2f(1, 1); }
INDEX shaGetSceneDepthTexture(void) { return 0; }
INDEX shaBindReflectionProbe(INDEX, BOOL) { return 0; }
