#pragma once
// Membership of static textures in atlas groups. A texture with an atlas
// group registers after reading and leaves on edit and destruction; the
// assignment places registered textures into the pages of the current
// global atlas. Without a global atlas nothing is placed, and such a
// texture uploads itself.

#include "Engine/Base/Types.h"

class CStaticTexture;

void texRegisterAtlasTexture(CStaticTexture *ptx);
void texUnregisterAtlasTexture(CStaticTexture *ptx);
// Tries to place the registered textures; marks each as checked.
void texAssignAtlasGroups(void);
