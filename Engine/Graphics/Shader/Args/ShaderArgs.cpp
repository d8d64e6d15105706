/*
 * Gives the arguments base its empty hooks and keeps one plain pointer that owns nothing and
 * forgets its previous value when set.
 */
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"

void CShaderArgs::CheckUVMaps(INDEX, const IDENT *) {}
void CShaderArgs::Validate(void) {}

// Main thread only, like all drawing.
static CShaderArgs *sha_psaRendered = nullptr;

CShaderArgs *shaGetRenderedArgs(void) { return sha_psaRendered; }
void shaSetRenderedArgs(CShaderArgs *psa) { sha_psaRendered = psa; }
