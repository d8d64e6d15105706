#pragma once
// Warnings that arguments classes and shaders give about their textures and
// UV maps. Each only reports (once while the same text is among the recent
// reports); rendering goes on with the values as they are.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

class CObject;
class CTexture;
class CResource;

// Whether a UV-map name is one of the planar projections "X-plane",
// "Y-plane", "Z-plane" (computed by the programs, never read from a stream).
BOOL shaIsPlanarMapping(const IDENT &idUVMap);

// "#ObjectAddress(type, handle)" of an object, as the reports name owners;
// empty for null.
CString shaObjectText(const CObject *pob);

// Reports a UV-map member that names a map the mesh does not have: "%1
// shader in object [%2] has invalid UV-map ('%3') set for %4!". An empty
// or planar name, a mesh without UV maps and a null texture (an unused
// layer) are never checked. TRUE when it reported.
BOOL shaCheckUVMap(const CObject *pobOwner, const char *strShader, CTexture *ptex, const IDENT &idUVMap,
                   const char *strMember, INDEX ctUVMaps, const IDENT *aidUVMaps);

// Reports at error level a normal-map member whose texture is not a normal
// map: "%1 shader in object [%2] has wrong texture set for %3!". A null
// texture is never reported. TRUE when it reported.
BOOL shaCheckTexture(const CObject *pobOwner, const char *strShader, CTexture *ptex, const char *strMember);

// Reports a missing or unusable texture or program of a shader's draw:
// "<prefix><ob>: <message>!" with the renderable being drawn, then in
// parentheses the file holding the resource (never a ".tex" file, which
// would only name the texture itself) and the surface being drawn.
void shaReportShaderProblem(const char *strPrefix, const char *strMessage, CResource *pres);
