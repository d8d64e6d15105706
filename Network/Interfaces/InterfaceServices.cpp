// What the network interfaces reach outside the network: the running project
// instance's messages and the debug drawing of the update display.

#include "Network/Interfaces/NetworkInterface.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/World/Entities/Entity.h"

void netPostProjectMessage(const char *strMessage, const CString *pstrArgument) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  CVariantList vl;
  if (pstrArgument != nullptr) vl.vl_avnt.Push() = CVariant::FromString(pstrArgument->ConstData());
  ppi->OnMessage(strMessage, vl);
}

void netDrawEntityBox(CEntity *pen, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pen == nullptr || pgd == nullptr) return;
  Box3f box;
  pen->GetAbsoluteBoundingBox(box);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  gfuDrawBox(box, col, 0);
}
