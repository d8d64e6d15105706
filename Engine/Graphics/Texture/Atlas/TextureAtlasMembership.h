#pragma once
// Membership of static textures in atlas groups. A texture with an atlas
// group that belongs to a resource file registers after reading and leaves
// on edit and destruction. The assignment places the registered textures in
// the pages of the current atlases: from the saved parts of the global and
// level atlas, or, when the global atlas has no saved pages, in pages built
// at run time. Any registration or change of a current atlas forgets every
// placement; the next use assigns again. One recursive lock guards it all.

#include "Engine/Base/Types.h"

class CStaticTexture;
class CStaticAtlas;
class CSyncMutex;

// Build pages at run time when the global atlas has no saved pages.
extern BOOL tex_bDynamicAtlasUpdates;

CSyncMutex &texGetAtlasLock(void);

void texRegisterAtlasTexture(CStaticTexture *ptx);
void texUnregisterAtlasTexture(CStaticTexture *ptx);
// The registered textures, in order of registration (under the lock).
INDEX texGetAtlasTextureCount(void);
CStaticTexture *texGetAtlasTexture(INDEX i);

// Make an atlas current (null for none). Not counted: the owner of the
// atlas (the game for the global one, the world for the level one) holds it;
// an atlas that is destroyed stops being current.
void texSetGlobalAtlas(CStaticAtlas *psa);
void texSetLevelAtlas(CStaticAtlas *psa);
CStaticAtlas *texGetGlobalAtlas(void);
CStaticAtlas *texGetLevelAtlas(void);

// Forgets every placement (only once something was assigned).
void texResetAtlasAssignment(void);
// Places the registered textures once; nothing without a global atlas.
void texAssignAtlasGroups(void);
// Packs every registered texture into pages of the global atlas's groups.
void texBuildDynamicAtlas(void);
