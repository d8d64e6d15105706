#pragma once
// A static atlas: per atlas group a page texture and, for every texture
// placed in it, the texture's file name and the UV mapping of its region in
// the page. The game keeps a global atlas and the current world's level
// atlas (TextureAtlasMembership.h places the textures).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"

class CTexture;

// One texture placed in a page.
class CStaticAtlasPart {
public:
  CString sap_strOriginalTexture;                       // file name of the placed texture
  Vector4f sap_vUVmad = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);  // scale u, scale v, offset u, offset v
};

// The page of one atlas group. A copy shares the page texture.
class CStaticAtlasGroup {
public:
  IDENT sag_idName;                                     // matched against tx_idAtlasGroup
  BOOL sag_bPerWorld = FALSE;                           // belongs to level atlases
  Ptr<CTexture> sag_ptxTexture;                         // the page
  CStaticStackArray<CStaticAtlasPart> sag_asapParts;

  // The texture the part's UV mapping may be used on: the page, when the
  // mapping lies inside it; else null (outside bytes may say anything).
  CTexture *GetPageFor(const CStaticAtlasPart &sap) const;
};

class CStaticAtlas : public CResource {
public:
  CStaticStackArray<CStaticAtlasGroup> sa_asagGroups;
  BOOL sa_bFinalized = FALSE;  // carries saved pages
  BOOL sa_bPerWorld = FALSE;   // a level atlas

  CStaticAtlas() { sa_asagGroups.SetAllocationStep(16); }
  // An atlas that goes while current stops being current first, so no
  // texture keeps a page of it.
  ~CStaticAtlas() override;
  CDataType *mdGetDataType(void) const override;

  // The first group of that name; null when none.
  CStaticAtlasGroup *FindGroup(IDENT idGroup);
  // The first part, groups and parts in order, for the file name ignoring
  // ASCII case; FALSE with both outputs null when none.
  BOOL FindPart(const char *strFileName, CStaticAtlasGroup *&psag, CStaticAtlasPart *&psap);

  void Finalize(ULONG ulPlatform) override;
  // Builds the pages of the textures in use into a copy of the global
  // atlas's groups and keeps the groups of its own kind.
  void Finalize(ULONG ulPlatform, const CString &strName);

  // Saving without saved pages drops the built pages and parts first.
  void mdPreWrite(void);
};
