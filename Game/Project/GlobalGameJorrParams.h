#pragma once
// The game's global parameters: besides what the entity framework reads
// (CGlobalGameParams), the looks of bullet trails, the dynamic decal groups
// and the textures of the health bars over characters. Installing them
// hands each part to its reader.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Game/Rules/GlobalGameParams.h"

class CTexture;
#include "Engine/Sound/Resources/BaseSound.h"

// How far the sounds of material hit effects carry, per kind of event.
struct CMaterialSoundRanges {
  FLOAT msr_fBulletFallOff = 20.0f;
  FLOAT msr_fBulletHotSpot = 5.0f;
  FLOAT msr_fDustFallOff = 20.0f;
  FLOAT msr_fDustHotSpot = 5.0f;
  FLOAT msr_fThrustFallOff = 20.0f;
  FLOAT msr_fThrustHotSpot = 5.0f;
  FLOAT msr_fSawHotSpot = 5.0f;
  FLOAT msr_fSawFallOff = 20.0f;
};

class CGlobalGameJorrParams : public CGlobalGameParams {
public:
  CBulletParameters ggp_bpBulletParams;
  Ptr<CDecalGroupHolder> ggp_pdgpDecalGroups;
  Ptr<CTexture> ggp_ptxPuppetHealthBarEdge;
  Ptr<CTexture> ggp_ptxPuppetHealthBarTile;
  CMaterialSoundRanges gpp_msr;
  // The in-plane hit speed that gives a hit stain a stretch of 1.
  FLOAT ggp_fHitStainStretchDivider = 1.0f;
  // Puppets that may attack their own alignment do so by their foe tables,
  // or all of them fight each other.
  BOOL gpp_bEnemiesCanFightEachother = FALSE;
  BOOL gpp_bAllEnemiesShouldFightEachother = FALSE;
  Ptr<CBaseSound> ggp_pbsExtraScore;  // a life earned by score

  CDataType *mdGetDataType(void) const override;
};

// Installs the parameters (null removes them; the caller keeps ownership):
// they become the entity framework's global parameters, their decal groups
// the current ones (taken over with a reference) and their bullet
// parameters those of the trails.
void prjSetGlobalGameJorrParams(CGlobalGameJorrParams *pggp);
CGlobalGameJorrParams *prjGetGlobalGameJorrParams(void);
