#pragma once
// Ground clutter made in code for tests and scene pictures: grid meshes
// (a rolling terrain and small crumb models of a chosen vertex count), a
// configuration, a layout whose crumb map is filled in code as a bake would
// fill it, a target model renderable and a crumb instance over them.
//
//   CTstCrumbTerrain ct;
//   ct.Make(pspTerrain, pspCrumb);        // 32 m square, crumbs of kind 0
//   ct.FillMap(64, 64, 0x000F);           // every texel: kind 0 at size 15
//   crmGenerateCrumbs(ct.ctt_pci, box, acc, nullptr);
//   ct.Free();
//
// The renderable is made ownerless and is not put into any world; Free
// deletes everything Make made.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbInstance.h"

class CMesh;
class CModelConfiguration;
class CModelRenderable;
class CShaderPreset;

// The terrain's height at a point of its own space: gentle waves between 0
// and 2 x fAmplitude.
FLOAT tstCrumbTerrainHeight(FLOAT fX, FLOAT fZ, FLOAT fAmplitude);

// A grid of ctX x ctZ vertices over [-half.x, half.x] x [-half.z, half.z]
// at the heights of tstCrumbTerrainHeight(amplitude): one level, one
// surface of positions, normals, tangents, UV map "Default" and 16-bit
// indices; the material may be null.
CMesh *tstNewCrumbGridMesh(INDEX ctX, INDEX ctZ, const Vector2f &vHalf, FLOAT fAmplitude, CShaderPreset *psp);
// A configuration of the one mesh with its box.
CModelConfiguration *tstNewCrumbModelConfiguration(CMesh *pmesh);

class CTstCrumbTerrain {
public:
  Ptr<CModelConfiguration> ctt_pmcTerrain;
  Ptr<CModelConfiguration> ctt_pmcCrumb;   // a small flat leaf of 8 vertices
  Ptr<CCrumbConfig> ctt_pccConfig;         // kind 0 of the crumb model, the others empty
  Ptr<CCrumbsLayout> ctt_pclLayout;        // its own baker; the map empty until FillMap
  CModelRenderable *ctt_pmrTarget = nullptr;
  CCrumbInstance *ctt_pci = nullptr;       // gap 1, jitter 0.5, maximum distance 30
  FLOAT ctt_fAmplitude = 0.0f;

  CTstCrumbTerrain() = default;
  CTstCrumbTerrain(const CTstCrumbTerrain &) = delete;
  CTstCrumbTerrain &operator=(const CTstCrumbTerrain &) = delete;
  ~CTstCrumbTerrain() { Free(); }

  // A terrain fHalf metres each way from the origin (ctCells cells a side,
  // waves of fAmplitude) at the placement.
  void Make(CShaderPreset *pspTerrain, CShaderPreset *pspCrumb, FLOAT fHalf = 16.0f, INDEX ctCells = 32,
            FLOAT fAmplitude = 0.5f, const QuatVect &qvPlacement = QuatVect::Identity());
  // The layout's area and a W x H map as a bake of the terrain gives it:
  // heights from the terrain, grey colour with half sunlight, a dim white
  // ambient light, and these size bits in every texel.
  void FillMap(SLONG slW, SLONG slH, UWORD uwTypeSizes);
  void Free(void);
};
