/*
 * Holds the adapter's name and identifiers in globals declared as constant console variables; a
 * device fills them through the publishing function.
 */
#include "Engine/Graphics/GraphicsConstants.h"
#include "Engine/Reflection/Declare/Declare.h"

CString sys_strGPUName = "(not detected)";
INDEX sys_iGPUVendorID = 0;
INDEX sys_iGPUDeviceID = 0;

static constexpr ULONG ulReadOnly = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_CONSTANT;
static constexpr SDeclRecord _adrGpuIdentity[] = {
  MD_GLOBAL(sys_strGPUName, "CString").Flags(ulReadOnly),
  MD_GLOBAL(sys_iGPUVendorID, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(sys_iGPUDeviceID, "INDEX").Flags(ulReadOnly),
};
MD_DECLARE_BLOCK("Engine", "Graphics/GpuIdentity", _adrGpuIdentity);

void gfxPublishGpuIdentity(const char *strName, ULONG ulVendorID, ULONG ulDeviceID) {
  // A null or empty name brings back the placeholder, so no name from an earlier call remains.
  sys_strGPUName = strName != nullptr && strName[0] != 0 ? CString(strName) : CString("(not detected)");
  sys_iGPUVendorID = (INDEX)ulVendorID;
  sys_iGPUDeviceID = (INDEX)ulDeviceID;
}
