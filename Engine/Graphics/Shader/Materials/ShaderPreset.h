#pragma once
// Materials: the look a mesh surface, decal or particle batch names. A
// preset is an ordered list of shader configurations drawn one after the
// other over the same geometry, the physical attributes of the surface, a
// bone limit and flags; it is stored in ".mtr" files. A material mixer
// combines the presets of several components (a base and, say, a damage
// overlay) into one result preset by priority.
//
//   INDEX ctPasses = shaRenderSurfaces(pspMaterial->GetLayerList(), FALSE);
//   SShaderState ss;
//   shaGetCombinedShaderState(pspMaterial->GetLayerList(), &ss);
//
// Main thread only (GetLayerList keeps its list in step with the
// configurations).

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Shader/ShaderConfig.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"

class CShaderModifierList;

enum ShaderPresetFlags : ULONG {
  SPF_TRANSPARENT_FOR_LIGHT = 1,  // lights and shadows pass through the surface
};

// The bone limit every preset reads after it is loaded or edited.
#define MTR_MAXBONEMATRICES 255

class CShaderPreset : public CResource {
public:
  CStaticArray<CShaderConfig> sc_ascShaderConfigs;
  Ptr<CMaterialAttributes> mtr_pmaAttributes;
  INDEX mtr_iMaxBoneMatrices = 0;
  ShaderPresetFlags mtr_ulFlags = (ShaderPresetFlags)0;

  CShaderPreset() = default;
  CShaderPreset(const CShaderPreset &) = delete;
  CShaderPreset &operator=(const CShaderPreset &) = delete;
  // Releases the attributes and destroys the configurations (each releases
  // its shader and deletes its arguments).
  ~CShaderPreset() override;
  CDataType *mdGetDataType(void) const override;

  // Keeps only the configurations whose platform shares a bit with the
  // mask, in their order.
  void Finalize(ULONG ulPlatform) override;
  void mdPostRead(void);
  void mdPostChange(void);

  // Frees the configurations and rebuilds them as deep copies of the other
  // preset's (shaders shared, arguments copied into new objects); shares the
  // attributes and copies the bone limit and the flags. Both presets are
  // followed to their replacements first.
  void CopyFrom(CShaderPreset &spOther);

  // The configuration array: a new array of ct, the first ones kept (deep
  // copies), 0 frees it; and removing one, the later ones moving down.
  void ResizeConfigs(INDEX ct);
  void RemoveConfig(INDEX iConfig);

  // The configurations as the layer list the surface renderer draws. The
  // list points at the configurations' shaders and arguments and is brought
  // in step only when they changed; valid until the preset changes.
  CShaderLayerList *GetLayerList(void);

private:
  CShaderLayerList mtr_sllLayers;
  BOOL LayersInStep(void) const;
};

// The merged state of every configuration of a preset; a null preset or one without configurations allows
// instancing and needs no dynamic lights. Main thread.
struct SShaderState;
INDEX shaGetCombinedShaderState(CShaderPreset *psp, SShaderState *pss);
// Hands a mesh surface's UV-map count and names to the arguments of every
// configuration, so that they find their UV maps by name.
void shaBindPresetUVMaps(CShaderPreset *psp, INDEX ctUVMaps, const IDENT *aidUVMaps);

// A deep copy of one configuration into another: the shader shared, the
// arguments (with their modifiers) copied into a new object.
void shaCopyShaderConfig(CShaderConfig &scDest, const CShaderConfig &scSource);

// A new preset with one configuration: the default shader (when the default
// of "CShader" is a shader) with a copy of its default arguments; default
// shader arguments get a white wire, no fill, full bright, the "Default" UV
// map, the default texture and a stretch of 10.
CResource *resCreateDefaultShaderPreset(void);

// The service "MaterialAttributes": the two file types and the default
// preset; its stop also releases the physics' default material attributes.
void svcStartMaterialAttributes(void);
void svcStopMaterialAttributes(void);

// One material of a mixer and its place in the order.
class CMaterialComponent {
public:
  BOOL mc_bResetMixer = FALSE;        // "Clear previous": nothing below it is used
  INDEX mc_iPriority = 0;
  INDEX mc_iUniqueID = 0;
  Ptr<CShaderPreset> mc_pspMaterial;
};

class CMaterialMixer {
public:
  BOOL mm_bCached = FALSE;            // the result is up to date
  BOOL mm_bCombineResult = TRUE;      // no component cleared what lies below it
  BOOL mm_bOpaqueMaterial = TRUE;     // the result's combined state is opaque
  Ptr<CShaderPreset> mm_pspResult;
  CStaticStackArray<CMaterialComponent> mm_amcComponents;
  CShaderModifierList *mm_psmlModifiers = nullptr;  // owned

  CMaterialMixer() = default;
  CMaterialMixer(const CMaterialMixer &) = delete;
  CMaterialMixer &operator=(const CMaterialMixer &) = delete;
  ~CMaterialMixer();

  // Brings the result up to date unless it is cached: the components in
  // order of priority, from the last one that clears what lies below it,
  // their configurations copied one after the other.
  void Mix(void);
  // Priority ascending, then unique id ascending (qsort order).
  static int CompareComponents(const void *pv0, const void *pv1);
};
