#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Types/DataType.h"

BOOL shaIsPlanarMapping(const IDENT &idUVMap) {
  static const IDENT idX = IDENT::FromString("X-plane");
  static const IDENT idY = IDENT::FromString("Y-plane");
  static const IDENT idZ = IDENT::FromString("Z-plane");
  return idUVMap == idX || idUVMap == idY || idUVMap == idZ;
}

// "#ObjectAddress(type, handle)" of the object that owns the member.
static CString OwnerText(const CObject *pobOwner) {
  if (pobOwner == nullptr) return CString();
  CDataType *pdt = pobOwner->mdGetDataType();
  return CString::FromObjectAddress(pobOwner, pdt != nullptr ? pdt->GetNameText() : "");
}

BOOL shaCheckUVMap(const CObject *pobOwner, const char *strShader, CTexture *ptex, const IDENT &idUVMap,
                   const char *strMember, INDEX ctUVMaps, const IDENT *aidUVMaps) {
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
