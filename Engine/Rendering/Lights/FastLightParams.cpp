/*
 * Guards the projector reference of a shared parameter resource after edits and declares that
 * reference to the reflection, which names its type through the smart-pointer record in the same
 * block.
 */
#include "Engine/Rendering/Lights/FastLightParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

CDataType *CFastLightParams::mdGetDataType(void) const { return mdTypeOf<CFastLightParams>(); }

void CFastLightParams::mdPostChange(CMetaPointer, CMetaPointer) {
  // Reading the reference follows a reloaded texture to its successor.
  CTexture *ptx = flp_ptxProjector.Get();
  // Null is a valid setting and passes without a warning, as does a texture with the cube-map
  // flag.
  if (ptx == nullptr || (ptx->GetFlags() & TXF_CUBEMAP)) return;
  conWarning("Projector texture '%1' in '%2' is must be a cube-map!\n", obGetOwningFileName(ptx),
             CString::FromObjectAddress(this, mdGetDataType()->GetNameText()));
  // Cleared after the warning, which still needs the texture to name its file.
  flp_ptxProjector = nullptr;
}

namespace {
// mdByIndex(0) is the Ptr<CTexture> record at the head of the table below; keep the two in step.
constexpr SDeclMember _admFastLightParams[] = {
  MD_MEMBER(CFastLightParams, flp_ptxProjector, mdByIndex(0)).Display("Projector cube-map"),
};
constexpr SDeclRecord _adrFastLightParams[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CFastLightParams>("CFastLightParams").Base("CResource").Members(_admFastLightParams),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/FastLightParams", _adrFastLightParams);
