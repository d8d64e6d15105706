#pragma once
// What bullets leave on the sample level's surfaces: every hull the writer
// makes is of one game material, whose schemes answer a bullet's hit with a
// bullet hole (a decal in the group "BulletHit") and, in the level's file,
// a few sparks. The global parameters name the decal groups.
//
//   CJorrMaterial *pjm = smpHitMaterial(prf);      // made in the file once
//   smpAddHitSparks(smpHitMaterial(prfLevel), pspParticles);
//   pggp->ggp_pdgpDecalGroups = smpNewDecalGroups(prfParams);

class CDecalGroupHolder;
class CJorrMaterial;
class CResourceFile;
class CShaderPreset;

// The hit material of the file, made there (with its bullet hole) the
// first time; null while the materials are not started.
CJorrMaterial *smpHitMaterial(CResourceFile *prf);
// Gives the material its sparks on bullet hits, drawn with the particle
// material (both kept in the material's file).
void smpAddHitSparks(CResourceFile *prf, CJorrMaterial *pjm, CShaderPreset *pspParticles);
// The game's decal groups: bullet holes and stains, each group keeping its
// newest decals only.
CDecalGroupHolder *smpNewDecalGroups(CResourceFile *prf);
