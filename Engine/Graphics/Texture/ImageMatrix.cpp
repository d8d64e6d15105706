#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

CImageMatrix::CImageMatrix(CTexture *ptx) { SetTexture(ptx); }

CDataType *CImageMatrix::mdGetDataType(void) const { return mdTypeOf<CImageMatrix>(); }

void CImageMatrix::SetTexture(CTexture *ptx) {
  wim_ptexTexture = ptx;
  wim_slHSize = ptx != nullptr ? ptx->GetWidth() : 0;
  wim_slVSize = ptx != nullptr ? ptx->GetHeight() : 0;
  wim_slHLine1 = wim_slHLine2 = 0;
  wim_slHLine3 = wim_slHLine4 = wim_slVSize;
  wim_slVLine1 = wim_slVLine2 = 0;
  wim_slVLine3 = wim_slVLine4 = wim_slHSize;
}

void imgCreateImageMatrix(Ptr<CImageMatrix> &pimOut, const CString &strTextureFile) {
  Ptr<CResource> pres;
  // Content the menus name is the program's own: loaded now, fully trusted.
  resObtainResource(pres, mdTypeOf<CTexture>(), 0, FALSE, TRUE, 3, strTextureFile, "");
  CTexture *ptx = dynamic_cast<CTexture *>(pres.Get());
  pimOut = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
}

namespace {
constexpr SDeclMember _admImageMatrix[] = {
  MD_MEMBER(CImageMatrix, wim_ptexTexture, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CImageMatrix, wim_slHSize, "SLONG").Display("Width"),
  MD_MEMBER(CImageMatrix, wim_slVSize, "SLONG").Display("Height"),
  MD_MEMBER(CImageMatrix, wim_slHLine1, "SLONG").Display("Horizontal 1"),
  MD_MEMBER(CImageMatrix, wim_slHLine2, "SLONG").Display("Horizontal 2"),
  MD_MEMBER(CImageMatrix, wim_slHLine3, "SLONG").Display("Horizontal 3"),
  MD_MEMBER(CImageMatrix, wim_slHLine4, "SLONG").Display("Horizontal 4"),
  MD_MEMBER(CImageMatrix, wim_slVLine1, "SLONG").Display("Vertical 1"),
  MD_MEMBER(CImageMatrix, wim_slVLine2, "SLONG").Display("Vertical 2"),
  MD_MEMBER(CImageMatrix, wim_slVLine3, "SLONG").Display("Vertical 3"),
  MD_MEMBER(CImageMatrix, wim_slVLine4, "SLONG").Display("Vertical 4"),
};
constexpr SDeclRecord _adrImageMatrix[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CImageMatrix>("CImageMatrix").Base("CResource").Display("Image matrix").Members(_admImageMatrix),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/ImageMatrix", _adrImageMatrix);
