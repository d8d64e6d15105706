#pragma once
// Where ground clutter strews: a layout holds the area of the target model,
// the baked crumb map over it (W x H texels seen from above, row by row
// along local z), the tiling used for caching, the sun's colour and the
// bake settings.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Files/Resources/Resource.h"

class CTexture;
class CCrumbInstance;

// Largest tile count along either axis of a layout.
#define CRM_MAX_TILES 1024

// One crumb-map texel.
struct CCrumbMapData {
  // 0: no surface here; else 1 + 65534 f truncated, f the height as a
  // fraction of the stretched area's height.
  UWORD cmd_uwHeight = 0;
  // Four 4-bit sizes, kind k in bits 4k..4k+3; 0 none, n: size n/15.
  UWORD cmd_uwTypeSizes = 0;
  COLOR cmd_colLight = 0;     // ambient light, shared-exponent
  COLOR cmd_colDiffuse = 0;   // surface RGB; alpha: the share of sunlight 0..255
};

// The older mask description; nothing reads it.
class CCrumbMapMask {
public:
  IDENT cmm_idUVMap;                // "Mask UVMap"
  Ptr<CTexture> cmm_ptexMask;       // "Mask texture"
  IDENT cmm_idAMaskBag;             // "A mask bag"
  IDENT cmm_idRMaskBag;             // "R mask bag"
  IDENT cmm_idGMaskBag;             // "G mask bag"
  IDENT cmm_idBMaskBag;             // "B mask bag"
  Ptr<CTexture> cmb_ptxMask;        // "Mask preview"; not stored

  // Every identifier empty, no texture.
  CCrumbMapMask();
};

// The bake settings a layout owns.
class CCrumbMapBaker : public CObject {
public:
  SLONG cmb_slWidth = 256;            // "Map width"
  SLONG cmb_slHeight = 256;           // "Map height"
  FLOAT cmb_fColorization = 1.0f;     // "Colorization strength": 0 greys to 0.5
  IDENT cmb_idUVMap;                  // "Mask UVMap"; unused
  Ptr<CTexture> cmb_ptexChance;       // "Crumb chance mask": R, G, B, A for kinds 0..3
  Ptr<CTexture> cmm_ptexSize;         // "Crumb size mask": R, G, B, A for kinds 0..3
  BOOL cmb_bPreview = FALSE;          // "Make previews"
  Ptr<CTexture> cmb_ptxDiffuse;       // "Diffuse preview"; not stored
  Ptr<CTexture> cmb_ptxLightmap;      // "Ambient preview"; not stored
  Ptr<CTexture> cmb_ptxLightmapAll;   // "Full light preview"; not stored
  Ptr<CTexture> cmb_ptxHeight;        // "Height preview"; not stored
  CStaticArray<CCrumbMapMask> cmb_acmmMasks;  // older mask list; unused

  CCrumbMapBaker() = default;
  ~CCrumbMapBaker() override = default;
  CDataType *mdGetDataType(void) const override;

  // Renders the instance's target from above on the device and fills the
  // crumb map of the instance's layout (CrumbMapBaking.cpp).
  static void Bake(CCrumbMapBaker *pcmb, CCrumbInstance *pci);
};

class CCrumbsLayout : public CResource {
public:
  Box3f cl_boxArea = Box3f(0, 0, 0, 100, 100, 100);  // the target's own box at bake time
  SLONG cl_slCrumbMapWidth = 0;       // W, along local x
  SLONG cl_slCrumbMapHeight = 0;      // H, along local z
  INDEX cl_ctTilesX = 10;             // "Tiles X"
  INDEX cl_ctTilesZ = 10;             // "Tiles Z"
  CStaticArray<CCrumbMapData> cl_acmdCrumbMap;  // W x H, index row x W + column
  Vector3f cl_vSunColor = Vector3f(1, 1, 1);
  CCrumbMapBaker *cl_cmbMapBaker = nullptr;  // "Baker"; owned
  ULONG cl_ulBakingAge = 0;           // every bake changes it

  CCrumbsLayout() = default;
  CCrumbsLayout(const CCrumbsLayout &) = delete;
  CCrumbsLayout &operator=(const CCrumbsLayout &) = delete;
  ~CCrumbsLayout() override;
  CDataType *mdGetDataType(void) const override;

  // Whether the map can be read: both sizes above 0 and their product
  // (in 64 bits) equal to the texel count.
  BOOL HasValidCrumbMap(void) const;
  // The tile counts raised to 1 and lowered to CRM_MAX_TILES (with a
  // warning), stored back.
  void ClampTileCounts(void);
};
