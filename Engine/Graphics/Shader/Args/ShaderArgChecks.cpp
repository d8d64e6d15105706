/*
 * Checks the names and textures that shader arguments refer to and turns problems into log lines.
 * The two check functions first pass over the cases that need no report, and build the owner's
 * text only when there is something to say. The problem report instead takes its context from the
 * renderable and surface being drawn, so it is meaningful during a draw.
 */
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

BOOL shaIsPlanarMapping(const IDENT &idUVMap) {
  // The three identifiers are made on the first call and kept, so later calls only compare
  // identifiers.
  static const IDENT idX = IDENT::FromString("X-plane");
  static const IDENT idY = IDENT::FromString("Y-plane");
  static const IDENT idZ = IDENT::FromString("Z-plane");
  return idUVMap == idX || idUVMap == idY || idUVMap == idZ;
}

// "#ObjectAddress(type, handle)" of a reflected object.
template<class T> static CString OwnerText(const T *pobOwner) {
  // A null owner gives empty text, so a report reads "object []"; an object without a data type
  // still gets its address, with an empty type name.
  if (pobOwner == nullptr) return CString();
  CDataType *pdt = pobOwner->mdGetDataType();
  return CString::FromObjectAddress(pobOwner, pdt != nullptr ? pdt->GetNameText() : "");
}

CString shaObjectText(const CObject *pob) { return OwnerText(pob); }

BOOL shaCheckUVMap(const CObject *pobOwner, const char *strShader, CTexture *ptex, const IDENT &idUVMap,
                   const char *strMember, INDEX ctUVMaps, const IDENT *aidUVMaps) {
  // An empty or planar name is settled before the mesh's list is looked at, since neither names a
  // stream of the mesh.
  if (idUVMap == IDENT() || shaIsPlanarMapping(idUVMap)) return FALSE;
  if (ctUVMaps <= 0 || aidUVMaps == nullptr || ptex == nullptr) return FALSE;
  for (INDEX i = 0; i < ctUVMaps; i++) {
    if (aidUVMaps[i] == idUVMap) return FALSE;
  }
  conReportOnce(LL_WARNING, "%1 shader in object [%2] has invalid UV-map ('%3') set for %4!\n", strShader,
                OwnerText(pobOwner), idUVMap, strMember);
  return TRUE;
}

BOOL shaCheckTexture(const CObject *pobOwner, const char *strShader, CTexture *ptex, const char *strMember) {
  if (ptex == nullptr) return FALSE;
  if (ptex->GetFlags() & TXF_NORMAP) return FALSE;
  conReportOnce(LL_ERROR, "%1 shader in object [%2] has wrong texture set for %3!\n", strShader, OwnerText(pobOwner),
                strMember);
  return TRUE;
}

void shaReportShaderProblem(const char *strPrefix, const char *strMessage, CResource *pres) {
  CString strObject;
  CString strSurface;
  CAspect *pasRenderable = renGetCurrentRenderable();
  if (pasRenderable != nullptr) {
    strObject = CString::PrintF(" %1", OwnerText(pasRenderable));
    // Anything other than a model gives null here and is reported without a surface.
    CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(pasRenderable);
    CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
    if (pmi != nullptr && pmi->mi_pmcConfiguration != nullptr) strSurface = renGetCurrentSurfaceName().GetName();
  }
  // A texture's own file only names the texture again: left out.
  CString strFile = pres != nullptr ? obGetOwningFileName(pres) : CString();
  if (strFile.GetFileExtension() == ".tex") strFile = CString();

  CString strLine = CString::PrintF("%1%2: %3!", strPrefix, strObject, strMessage);
  // The parentheses appear only when at least one part is known; with surface "skin" and no file
  // the line ends in "( in surface 'skin')".
  if (strFile != "" || strSurface != "") {
    strLine += " (";
    if (strFile != "") strLine += CString::PrintF(" '%1'", strFile);
    if (strSurface != "") strLine += CString::PrintF(" in surface '%1'", strSurface);
    strLine += ")";
  }
  strLine += "\n";
  // The finished line is passed as an argument and not as the format, so a percent sign in a file
  // or surface name is not taken for a placeholder.
  conReportOnce(LL_WARNING, "%1", strLine);
}
