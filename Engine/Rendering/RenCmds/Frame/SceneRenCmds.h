#pragma once
// The fixed commands every view gets: the clears, the start of its scene
// (haze, fog volumes, draw port and transforms) and its end (the image
// finished into the draw port).

#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

// Key RCK_CLEARDEPTH clears depth and stencil; RCK_CLEARCOLOR clears colour
// (and depth and stencil unless the depth prepass has filled depth), nothing
// in the overdraw view mode.
class CClearRenCmd : public CRenCmd {
public:
  void Execute(void) override;
};

// Runs the parent view's scene set-up; a mirrored view reverses culling.
class CBeginSceneRenCmd : public CRenCmd {
public:
  void Execute(void) override;
};

// Ends the parent view's scene state and finishes its image into its draw
// port with the view's flags.
class CFinishSceneRenCmd : public CRenCmd {
public:
  void Execute(void) override;
};

// The switch that lets a view keep the depth its prepass laid down (the
// colour clear then clears colour only). Always on outside baking.
extern BOOL renSwitchKeepPrepassDepth;
