#pragma once
// What the programs that soften edges against the scene depth need to read
// the depth pre-pass texture: its texel size and the device's depth range
// turned into the 16-bit depth scale.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"

class CTexture;

struct SSceneDepthConstants {
  FLOAT sdc_fInvWidth = 1.0f;   // 1 / width of the depth texture; 1 without one
  FLOAT sdc_fInvHeight = 1.0f;
  FLOAT sdc_fNear = 0.0f;       // the device's depth range
  FLOAT sdc_fScale = 0.0f;      // 32752 / (far - near); 0 for an empty range
};

SSceneDepthConstants shaGetSceneDepthConstants(void);

// Whether surfaces that ask for soft edges get them (setting, saved).
extern BOOL sha_bEdgeSmoothing;

// A texture reference followed to the successor of a reloaded texture (the
// holder's reference moves over); null stays null.
CTexture *shaResolveTextureRef(Ptr<CTexture> &ptex);
