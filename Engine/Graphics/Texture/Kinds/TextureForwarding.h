#pragma once
// Kinds that answer through another texture (a modifier's source, the
// current content of a multi-content texture). A damaged or hostile file can
// make such a texture refer to itself, directly or round a loop, so every
// forwarded call counts how deep it is and answers as a texture without
// content past a limit (with the code guard), instead of recursing until the
// stack runs out.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Texture/Texture.h"

// Marks one forwarded call for its lifetime.
class CTextureForwardScope {
public:
  CTextureForwardScope();
  ~CTextureForwardScope();
  CTextureForwardScope(const CTextureForwardScope &) = delete;
  CTextureForwardScope &operator=(const CTextureForwardScope &) = delete;
  // The chain of forwards is longer than any sound texture makes it.
  BOOL IsTooDeep(void) const;
};

// The call's answer on the target, or the answer of no texture when there
// is no target or the chain is too deep.
template<class Result, class Call> Result texForwardTo(CTexture *ptxTarget, Result resNone, Call call) {
  if (ptxTarget == nullptr) return resNone;
  CTextureForwardScope tfs;
  if (tfs.IsTooDeep()) return resNone;
  return call(*ptxTarget);
}
template<class Call> void texForwardTo(CTexture *ptxTarget, Call call) {
  if (ptxTarget == nullptr) return;
  CTextureForwardScope tfs;
  if (tfs.IsTooDeep()) return;
  call(*ptxTarget);
}
