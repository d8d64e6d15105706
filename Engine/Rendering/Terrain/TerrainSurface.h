#pragma once
// A terrain surface describes how a terrain is coloured for the terrain
// texture baker: a main layer with nested child layers, each with a colour,
// an optional colour texture, coverage, noise and height and slope
// constraints. Child layers cover only where their parent covers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CTexture;

// Limits a layer to a range of height or slope, softened by a fade and
// displaced by noise.
class CTerrainLayerConstraint {
public:
  BOOL tlc_bApply = FALSE;     // "Apply"
  FLOAT tlc_fValue = 0.0f;     // "Value"
  FLOAT tlc_fFade = 0.1f;      // "Fade"; 0 is a step at the value
  FLOAT tlc_fNoise = 0.1f;     // "Noise"
  FLOAT tlc_fStretch = 1.0f;   // "Noise stretch"
  FLOAT tlc_fRandom;           // drawn at construction, 0 to 1

  CTerrainLayerConstraint();
  // Multiplies the factor by how much the value x passes the constraint at
  // (u, v): rising lets values above the limit through, falling values
  // below it. Nothing when the constraint does not apply.
  void Apply(BOOL bRising, FLOAT fU, FLOAT fV, FLOAT fX, FLOAT &fFactor) const;
};

class CTerrainLayer {
public:
  CString tl_strName;                      // "Name"
  COLOR tl_colColor = 0xFFFFFFFFUL;        // "Color"
  Ptr<CTexture> tl_ptxTexture;             // "Color texture"
  FLOAT tl_fColorTextureStretch = 1.0f;    // "Color texture stretch"
  FLOAT tl_fCoverage = 0.5f;               // "Coverage"
  FLOAT tl_fNoise = 0.5f;                  // "Noise"
  FLOAT tl_fNoiseStretch = 1.0f;           // "Noise stretch"
  Ptr<CTexture> tl_ptxNoise;               // "Noise texture"; null: the shared noise
  CTerrainLayerConstraint tl_tlcMinHeight; // "Min height"
  CTerrainLayerConstraint tl_tlcMaxHeight; // "Max height"
  CTerrainLayerConstraint tl_tlcMinSlope;  // "Min slope"
  CTerrainLayerConstraint tl_tlcMaxSlope;  // "Max slope"
  CStaticStackArray<CTerrainLayer> tl_aChildren;  // "Child layers"
  FLOAT tl_fRandom;                        // drawn at construction, 0 to 1

  CTerrainLayer();
  CTerrainLayer(const CTerrainLayer &other);
  CTerrainLayer &operator=(const CTerrainLayer &other);
  ~CTerrainLayer();

  // The layer's colour at (u, v): the colour times the colour texture's
  // nearest texel at the stretched, wrapped coordinates.
  COLOR GetColorAt(FLOAT fU, FLOAT fV) const;
};

class CTerrainSurface : public CResource {
public:
  COLOR ts_colCanvasColor = 0xFFFFFFFFUL;  // "Canvas color"
  CTerrainLayer ts_tlMainTerrainLayer;     // "Main layer"
  CString ps_strImportSrf;                 // "Import .srf"
  CString ps_strLastImportSrf;             // the name last imported (or refused)

  CDataType *mdGetDataType(void) const override;
  // An edit of "Import .srf" (or of an unnamed member) imports the surface
  // map it names when the name is a new one (TerrainSurfaceImport.h).
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
};
