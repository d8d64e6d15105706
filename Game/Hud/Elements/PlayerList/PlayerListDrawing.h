#pragma once
// What the player list's two faces share while they draw: the font they
// draw with as the default one for the scope, the common filter behind a
// block, and the measures of a text.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <cmath>

struct SPlayerListEntry;

// The font is the default one until the scope ends.
class CPlayerListFontScope {
public:
  explicit CPlayerListFontScope(CFontInstance &fi) : pfs_pfiWas(gfxGetDefaultFont()) { gfxSetDefaultFont(&fi); }
  ~CPlayerListFontScope() { gfxSetDefaultFont(pfs_pfiWas); }
  CPlayerListFontScope(const CPlayerListFontScope &) = delete;
  CPlayerListFontScope &operator=(const CPlayerListFontScope &) = delete;

private:
  CFontInstance *pfs_pfiWas;
};

// The common filter image over the box grown by the margins; nothing
// without one.
void plRenderFilter(const Box2f &box, const Vector2f &vMargins);
// Whether the row's player has a puppet (its position is not the far mark).
BOOL plPositionKnown(const SPlayerListEntry &ple);
// A size from content: components that give no number count as 0.
inline Vector2f plFinite(const Vector2f &v) {
  return Vector2f(std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f);
}
// The width of the text in the font.
FLOAT plTextWidth(const char *strText, const CFontInstance &fi);
