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

class CGlobalGameJorrParams : public CGlobalGameParams {
public:
  CBulletParameters ggp_bpBulletParams;
  Ptr<CDecalGroupHolder> ggp_pdgpDecalGroups;
  Ptr<CTexture> ggp_ptxPuppetHealthBarEdge;
  Ptr<CTexture> ggp_ptxPuppetHealthBarTile;

  CDataType *mdGetDataType(void) const override;
};

// Installs the parameters (null removes them; the caller keeps ownership):
// they become the entity framework's global parameters, their decal groups
// the current ones (taken over with a reference) and their bullet
// parameters those of the trails.
void prjSetGlobalGameJorrParams(CGlobalGameJorrParams *pggp);
CGlobalGameJorrParams *prjGetGlobalGameJorrParams(void);
