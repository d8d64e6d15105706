#pragma once
// The rendering settings of editing tools and camera settings, and the
// finishing levels of a view (how its HDR image reaches the target).

#include "Engine/Base/Types.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"

// What the editing tools show (bits of rs_ulFlags).
enum RenderingSettingsFlags : ULONG {
  RSF_RENDERING = 0x1, RSF_COLLISIONPRIM = 0x2, RSF_VISIBILITY = 0x4, RSF_JOINTS = 0x8,
  RSF_COLLISIONGRID = 0x10, RSF_LIGHTGRID = 0x20, RSF_CONTACTS = 0x40, RSF_VELOCITIES = 0x80,
  RSF_EDITORMODELS = 0x100, RSF_BACKGROUND = 0x200, RSF_HAZE = 0x400, RSF_FLARES = 0x800,
  RSF_MIRRORS = 0x1000, RSF_OPAQUEONLY = 0x2000, RSF_TONEMAPPING = 0x4000, RSF_TARGETS = 0x8000,
  RSF_DYNASHADOWS = 0x10000, RSF_COLLISIONMESH = 0x20000, RSF_BODIES = 0x40000, RSF_VISIBILITYMESH = 0x80000,
  RSF_SKELETON = 0x100000, RSF_WIREFRAME = 0x200000, RSF_NAVIGATION = 0x400000, RSF_NETWORK = 0x800000,
  RSF_TANGENTS = 0x1000000, RSF_CAMERAEFFECTS = 0x2000000, RSF_IMAGEPROCESSING = 0x4000000, RSF_FOG = 0x8000000,
};

// A view's finishing level (bits).
enum HDRLevel : ULONG {
  HDRL_NONE = 0, HDRL_COPY = 1, HDRL_CONVERTTOLDR = 2, HDRL_TONEMAPPING = 4, HDRL_CAMERAEFFECTS = 8,
  HDRL_IMAGEPROCESSING = 0x10,
};

class CRenderingSettings {
public:
  ULONG rs_ulFlags = 0;                    // RenderingSettingsFlags
  RenderingSettingsModes rs_rsmModes = RSM_NORMAL;
  FLOAT rs_fSizeRatio = 1.0f;
  COLOR rs_colBackColor = 0;
};
