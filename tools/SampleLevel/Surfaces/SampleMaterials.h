#pragma once
// The sample content's materials: one layer of the standard shader of
// "Bin/Shaders.module" each, with a texture of the writer's own
// (SampleTextures.h) or a plain colour, lit by the level's lights. A file
// that shows a material keeps it and its texture (a parameters' file its
// own copies): each is made in a file once, under its name, and found there
// again.
//
//   smpStartMaterials();
//   CMesh *pmesh = smpNewBlockMesh(prf, Vector3f(1, 2, 1), SMT_CONCRETE);
//   ...
//   smpStopMaterials();      // after the files that name the module are gone

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <initializer_list>

class CMesh;
class CMeshBuildLevel;
class CResourceFile;
class CShaderPreset;
class CStaticTexture;

enum SampleMaterial : INDEX {
  SMT_CRATE = 0,      // a crate's face on each face of a 1 m block
  SMT_PLANKS,         // boards, four to the metre
  SMT_METAL,          // bare steel plates
  SMT_DARK_METAL,     // gun metal
  SMT_YELLOW_METAL,   // steel painted yellow
  SMT_BLUE_METAL,     // steel painted blue-grey
  SMT_RED_PAINT,      // a red knob or button
  SMT_FLOOR,          // floor tiles of 1 m
  SMT_CONCRETE,       // cast concrete
  SMT_STONE,          // rough stone
  SMT_GRUNT_CLOTH,
  SMT_GRUNT_SKIN,
  SMT_WALKER_CLOTH,
  SMT_WALKER_SKIN,
  SMT_HUNTER_CLOTH,
  SMT_HUNTER_SKIN,
  SMT_PLAYER_CLOTH,
  SMT_PLAYER_SKIN,
  SMT_EYES,           // dark and glossy
  SMT_HUNTER_EYES,    // glowing red
  SMT_GOLD,           // the treasure
  SMT_RA_KEY,         // glowing turquoise
  SMT_LAMP,           // glowing amber
  SMT_BATTERY,        // glowing green
  SMT_EDITOR,         // the editor's plain grey-blue
  SMT_COUNT,
};

// Makes the module file the materials name, with its shaders; deletes it.
void smpStartMaterials(void);
void smpStopMaterials(void);
// The material of the file, made there (with its texture) the first time.
CShaderPreset *smpMaterial(CResourceFile *prf, SampleMaterial smt);
// A mesh of the file from the level's surfaces, the i-th taking the i-th
// material; UVs in metres (the materials set how often their textures
// repeat).
CMesh *smpNewMesh(CResourceFile *prf, const CMeshBuildLevel &mbl, std::initializer_list<SampleMaterial> asmt);
// A block of the size centred on the origin, of one material.
CMesh *smpNewBlockMesh(CResourceFile *prf, const Vector3f &vSize, SampleMaterial smt);
// A flash of light of the file under the name: the texture added to what is
// behind it, both faces, unlit (the texture goes to the file too).
CShaderPreset *smpNewAddedLightMaterial(CResourceFile *prf, const char *strName, CStaticTexture *ptx);
// A lit material of the texture blended over what is behind by the
// texture's alpha (marks laid on surfaces), under the name in the file.
CShaderPreset *smpNewBlendedMaterial(CResourceFile *prf, const char *strName, CStaticTexture *ptx);
