/*
 * Swaps brace groups in message texts for the display names of bound controls. The scan in
 * inpReplaceCommandGroups knows nothing of input: it hands a group's names to a callback, and
 * inpExpandCommandPlaceholders supplies one that asks a controller. The observer and player
 * controllers answer through inpGetCommandControlText, which searches a binding map.
 */
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Graphics/GfxDevice.h"
#include <string>

CString inpReplaceCommandGroups(const CString &strText, const FCommandGroupReplacer &fReplace) {
  const std::string strIn = strText.ConstData();
  std::string strOut;
  strOut.reserve(strIn.size());
  size_t iPos = 0;
  while (iPos < strIn.size()) {
    const size_t iOpen = strIn.find('{', iPos);
    if (iOpen == std::string::npos) break;
    const size_t iClose = strIn.find('}', iOpen + 1);
    if (iClose == std::string::npos) break;
    strOut.append(strIn, iPos, iOpen - iPos);
    std::vector<std::string> astrNames;
    // The bound includes iClose so that an empty last name is handed over too: "{a,}" gives "a"
    // and "", and "{}" gives one empty name.
    for (size_t iName = iOpen + 1; iName <= iClose;) {
      size_t iEnd = strIn.find(',', iName);
      if (iEnd == std::string::npos || iEnd > iClose) iEnd = iClose;
      astrNames.push_back(strIn.substr(iName, iEnd - iName));
      iName = iEnd + 1;
    }
    std::string strReplacement;
    if (fReplace(astrNames, strReplacement)) {
      strOut += strReplacement;
    } else {
      strOut.append(strIn, iOpen, iClose + 1 - iOpen);
    }
    // Scanning resumes behind the group in the source text, so braces inside a replacement are not
    // expanded again.
    iPos = iClose + 1;
  }
  strOut.append(strIn, iPos, std::string::npos);
  return CString(strOut.c_str());
}

void inpExpandCommandPlaceholders(CInputController *pic, INDEX iValue, CString &strText) {
  if (pic == nullptr) return;
  strText = inpReplaceCommandGroups(strText, [&](const std::vector<std::string> &astrNames, std::string &strOut) {
    for (const std::string &strName : astrNames) {
      if (strName.empty()) continue;
      const CString strPlaceholder = pic->GetPlaceholderText(strName.c_str(), iValue);
      if (strPlaceholder.ConstData()[0] == 0) continue;
      strOut = strPlaceholder.ConstData();
      return TRUE;
    }
    return FALSE;
  });
}

void gfxDrawNothing(COLOR col) {
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->Clear(1, 0, 0, -1, -1, col, 0.0f, 0);
}

CString inpGetCommandControlText(CInputBindings &ib, const char *strCommand, INDEX iDevice, INDEX iValue) {
  const IDENT idCommand(strCommand != nullptr ? strCommand : "");
  CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
  INDEX iFound = 0;
  for (INDEX i = 0; i < aicb.Count(); i++) {
    // The GID packs the device in the upper 16 bits and the control in the lower 16: 0x00020005 is
    // control 5 of device 2.
    const ULONG ulControl = aicb[i].icb_ulBindingGID;
    if (aicb[i].icb_idCommand != idCommand || (INDEX)(ulControl >> 16) != iDevice) continue;
    // Only bindings that match both command and device are counted, so iValue 1 passes over the
    // first match and returns the second.
    if (iFound++ != iValue) continue;
    return inpGetControlDisplayName(iDevice, (INDEX)(ulControl & 0xFFFF));
  }
  return CString();
}
