#pragma once
// The child views of a mirror: a CViewRenCmd that renders into the mirror's
// reflection or refraction canvas. It is activated as a global command and
// collected at once inside its parent's collection; the frame executes it
// from its global list before the parent view draws the mirror.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"

class CTexture;

// The first three cascade radii of every shadow buffer are set to this
// while a wall mirror's view renders.
#define REN_MIRROR_CASCADE_RADIUS 0.001f

class CMirrorViewRenCmd : public CViewRenCmd {
public:
  Ptr<CTexture> mvrc_ptxReflection;
  Ptr<CTexture> mvrc_ptxRefraction;
  // The mirror is not a floor or ceiling: the shadow buffers' near
  // cascades would cut through the reflected world.
  BOOL mvrc_bNonHorizontal = FALSE;

  // Profiler scope "Render mirror": marks both textures in use, sets the
  // shadow buffers' first three cascade radii to 0.001 for a non-horizontal
  // mirror, runs the view, then restores the radii and the marks.
  void Execute(void) override;
};
