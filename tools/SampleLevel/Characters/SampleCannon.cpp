/*
 * Builds the cannon's mesh, the parameter files for its ball and its body, and the placed entity.
 * Each file maker fills a new named file with a model from the caller's function and sets the
 * parameters as the default resource. That default is the hand-over point: smpAddRotatingCannon
 * gets its parameters from the file through it.
 */
#include "tools/SampleLevel/Characters/SampleCannon.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonProperties.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonRotatingEntity.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonShared.h"
#include <cmath>

CMesh *smpNewCannonMesh(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  // A steel base on the floor and a turret on it, both bolted plates.
  mbl.AddBlock(Vector3f(0, -0.35f, 0), Vector3f(1.0f, 0.3f, 1.0f), 1.0f);
  // The blocks meet without a gap: the base spans y -0.5 to -0.2 and the turret -0.2 to 0.2.
  // Moving or resizing one means adjusting the other.
  mbl.AddBlock(Vector3f(0, 0.0f, 0.05f), Vector3f(0.6f, 0.4f, 0.7f), 1.0f);
  // The barrel of gun metal out of the turret's front (-z, where heading 0
  // looks), with a thicker muzzle.
  mbl.UseSurface(1);
  // A quarter turn lays the cylinders along z. The barrel, 0.9 long about z -0.55, runs from -1.0
  // to -0.1, so its rear end is sunk in the turret, whose front is at -0.3.
  const Quaternion qForward = mthAnglesToQuaternion(Vector3f(0, 1.5707964f, 0));
  mbl.AddCylinder(QuatVect(qForward, Vector3f(0, 0.05f, -0.55f)), 0.11f, 0.9f, 16, 1.0f);
  mbl.AddCylinder(QuatVect(qForward, Vector3f(0, 0.05f, -0.98f)), 0.15f, 0.12f, 16, 1.0f);
  // This cylinder lies across the turret; at 0.66 against the turret's width of 0.6 it stands out
  // 3 cm on each side.
  mbl.AddCylinder(QuatVect(mthAnglesToQuaternion(Vector3f(0, 0, 1.5707964f)), Vector3f(0, 0.05f, 0.05f)), 0.14f,
                  0.66f, 16, 1.0f);
  // The materials go by surface number: the blocks added before UseSurface(1) take the first, the
  // cylinders the second.
  return smpNewMesh(prf, mbl, {SMT_METAL, SMT_DARK_METAL});
}

CResourceFile *smpNewCannonballParamsFile(CModelConfiguration *(*pfnNewModel)(CResourceFile *)) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(VQ1_CANNONBALL_PARAMS_FILE);
  CGenericProjectileParams *pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
  pgpp->bp_pmcModel = pfnNewModel(prf);
  pgpp->bp_ulFlags = PF_FALLING;
  pgpp->bp_fStretch = 0.3f;
  pgpp->bp_fLifeTime = 4.0f;
  pgpp->gpp_sprtProjectileType = SPRT_CANNON;
  prf->AssignResourceID(pgpp, -1);
  prf->SetDefaultResource(pgpp);
  return prf;
}

CResourceFile *smpNewCannonParamsFile(CModelConfiguration *(*pfnNewModel)(CResourceFile *)) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_CANNON_PARAMS_FILE);
  CPuppetParams *ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  ppp->pp_phpHealth.php_slMaxHealth = 100;
  ppp->pp_pbpBody.pbp_pmcModel = pfnNewModel(prf);
  prf->AssignResourceID(ppp, -1);
  prf->SetDefaultResource(ppp);
  return prf;
}

CPuppetEntity *smpAddRotatingCannon(CWorld *pwo, CResourceFile *prfParams, ULONG ulEntityID) {
  CVQ1CannonRotatingProperties *pcp = new (mdTypeOf<CVQ1CannonRotatingProperties>()) CVQ1CannonRotatingProperties;
  // The cast is unchecked, so the file's default resource must be a CPuppetParams, as
  // smpNewCannonParamsFile makes it.
  pcp->ep_pppPuppetParams = static_cast<CPuppetParams *>(prfParams->GetDefaultResource().Get());
  pcp->ep_strName = "SampleCannon";
  // Heading 0 looks along -Z: turned towards "Start", so the sweep (the
  // record's 60 degrees at 20 degrees a second) passes over it.
  const FLOAT fHeading = std::atan2(smp_vCannon.x, smp_vCannon.z);
  // With the cannon at x 4, z 6 the heading is atan2(4, 6), about 0.59 radians or 34 degrees,
  // which turns -z towards the origin.
  pcp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0, 0)), smp_vCannon));
  CVQ1CannonRotatingEntity *pen = new (mdTypeOf<CVQ1CannonRotatingEntity>()) CVQ1CannonRotatingEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = "SampleCannon";
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(pcp);
  obDeleteObject(pcp);
  return pen;
}
