#pragma once
// One mesh of a model configuration: the mesh resource with the name the
// configuration gives it, whether it is hidden, and the material overrides
// of its surfaces. A modifier whose surface or level name is empty matches
// every surface or level; the first matching modifier decides.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Model/Meshes/Mesh.h"

class CShaderPreset;
class CDataType;

class CMeshModifier {
public:
  IDENT mm_idSurface;                 // empty: every surface
  IDENT mm_idMeshLOD;                 // empty: every level
  ULONG mm_ulPlatforms = 0xFFFFFFFFUL;  // EPlatform bits that keep the entry when finalising
  Ptr<CShaderPreset> mm_pmtrMaterial;  // replaces the surface's own preset; may be null

  // "%1:%2" of the level and surface names, "<any>" for an empty one.
  CString mdGetName(void);
  // Whether the entry applies to a surface of a level.
  BOOL Matches(const IDENT &idLOD, const IDENT &idSurface) const;
};

class CMeshModifierList : public CMetaAllocated {
public:
  CStaticStackArray<CMeshModifier> mml_ammModifiers;

  CMeshModifierList() = default;
  CMeshModifierList(const CMeshModifierList &) = default;
  CMeshModifierList &operator=(const CMeshModifierList &) = default;
  // Releases the materials from the last modifier to the first.
  ~CMeshModifierList();
  CDataType *mdGetDataType(void) const;

  // The first entry that applies to the surface of the level, or null.
  CMeshModifier *FindModifier(const IDENT &idLOD, const IDENT &idSurface);
  // Removes, keeping the order of the rest, every entry whose platforms
  // share no bit with the mask.
  void Finalize(ULONG ulPlatforms);
};

class CMeshInstance {
public:
  Ptr<CMesh> mshi_spMesh;
  IDENT mshi_idName = IDENT("Unnamed");
  BOOL mshi_bHidden = FALSE;
  CMeshModifierList *mshi_pmmlModifiers = nullptr;  // owned, may be null

  CMeshInstance() = default;
  // Copies get a copy of the modifier list.
  CMeshInstance(const CMeshInstance &other);
  CMeshInstance &operator=(const CMeshInstance &other);
  CMeshInstance(CMeshInstance &&other) noexcept;
  CMeshInstance &operator=(CMeshInstance &&other) noexcept;
  ~CMeshInstance();

  // The name, or "%1 (hidden)" with it when hidden.
  CString mdGetName(void);
};
