#include "Engine/Graphics/Texture/Kinds/TextureForwarding.h"
#include "Engine/Base/Log/CodeGuard.h"

// Sound chains are one or two forwards long (a modifier of a multi-content
// texture); a loop reaches the limit at once.
static constexpr INDEX ctMaxForwardDepth = 16;
static thread_local INDEX tex_ctForwardDepth = 0;

CTextureForwardScope::CTextureForwardScope() { tex_ctForwardDepth++; }
CTextureForwardScope::~CTextureForwardScope() { tex_ctForwardDepth--; }

BOOL CTextureForwardScope::IsTooDeep(void) const { return CODEGUARD_CHECK(tex_ctForwardDepth > ctMaxForwardDepth); }
