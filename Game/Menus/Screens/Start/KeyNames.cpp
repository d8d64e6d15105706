/*
 * Turns command names into the names of the keys bound to them. menExpandCommandNames goes through
 * the brace groups of a text and asks menGetCommandKeyName about each listed command, which
 * collects the command's bindings with CollectByName and takes the first on the wanted device. No
 * result is kept, so a text must be expanded again after the bindings change.
 */
#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include "Engine/Input/Devices/InputDevices.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

CString ControlName(ULONG ulControl) {
  // The high half is the device and the low half the control: 0x00020005 is control 5 of device 2.
  return inpGetControlDisplayName((INDEX)(ulControl >> 16), (INDEX)(ulControl & 0xFFFF));
}

// The bindings of the command named so. Names from texts are compared, not
// interned: a text names what it likes without growing the identifier table.
void CollectByName(const CInputBindingsImp &ibi, const char *strCommand, CStaticStackArray<SCommandBinding> &acb) {
  const CStaticStackArray<CInputCommandBinding> &aicb = ibi.ibi_aicbCommandBindings;
  // Runs backwards so that a later binding comes before an earlier one; menGetCommandKeyName stops
  // at the first match and so shows the latest.
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    if (strcmp(aicb[i].icb_idCommand.GetName(), strCommand) != 0) continue;
    SCommandBinding &cb = acb.Push();
    cb.cb_ulControl = aicb[i].icb_ulBindingGID;
    cb.cb_ulModifier = 0;
  }
  const CStaticStackArray<CInputCommandComboBinding> &aiccb = ibi.ibi_aiccbCommandComboBindings;
  for (INDEX i = aiccb.Count() - 1; i >= 0; i--) {
    if (strcmp(aiccb[i].iccb_idCommand.GetName(), strCommand) != 0) continue;
    SCommandBinding &cb = acb.Push();
    cb.cb_ulControl = aiccb[i].iccb_ulBindingGID;
    cb.cb_ulModifier = aiccb[i].iccb_ulModifierGID;
  }
}

// The table's position of the command named so; -1 when it has none.
INDEX FindByName(const CInputCommandDescTable &icdt, const char *strCommand) {
  for (INDEX i = 0; i < icdt.GetCommandCount(); i++) {
    if (strcmp(icdt.ib_aicdCommandDescs[i].icd_idCommand.GetName(), strCommand) == 0) return i;
  }
  return -1;
}

}  // namespace

void menCollectCommandBindings(const CInputBindingsImp &ibi, const IDENT &idCommand,
                               CStaticStackArray<SCommandBinding> &acb) {
  CollectByName(ibi, idCommand.GetName(), acb);
}

CString menGetCommandKeyName(const CInputBindingsImp &ibi, INDEX iDevice, const char *strCommand) {
  CStaticStackArray<SCommandBinding> acb;
  // strcmp needs a string, so a null name becomes an empty one.
  CollectByName(ibi, strCommand != nullptr ? strCommand : "", acb);
  for (INDEX i = 0; i < acb.Count(); i++) {
    // Only the main control decides the device; the modifier may belong to another.
    if ((INDEX)(acb[i].cb_ulControl >> 16) != iDevice) continue;
    if (acb[i].cb_ulModifier == 0) return ControlName(acb[i].cb_ulControl);
    return CString::PrintF("%1+%2", ControlName(acb[i].cb_ulModifier), ControlName(acb[i].cb_ulControl));
  }
  return CString();
}

CString menExpandCommandNames(CInputBindingsImp &ibi, INDEX iDevice, const CString &strText) {
  CInputCommandDescTable *picdt = ibi.ibi_picdtCommandTable;
  if (CODEGUARD_CHECK(picdt == nullptr)) return strText;
  return inpReplaceCommandGroups(strText, [&](const std::vector<std::string> &astrNames, std::string &strOut) {
    for (const std::string &strName : astrNames) {
      const CString strKey = menGetCommandKeyName(ibi, iDevice, strName.c_str());
      // An empty name means no key on this device, so the next command of the group gets its turn.
      if (strKey.ConstData()[0] == 0) continue;
      strOut = strKey.ConstData();
      return TRUE;
    }
    // Unbound everywhere on the device: what the first command is called.
    const std::string &strFirst = astrNames[0];
    const INDEX iCommand = FindByName(*picdt, strFirst.c_str());
    const CInputCommandDesc *picd = iCommand < 0 ? nullptr : inpGetCommand(*picdt, iCommand);
    // A command missing from the table shows its raw name, so a misspelt one stays visible in the
    // text.
    strOut = picd == nullptr ? strFirst : std::string(strTranslate(picd->icd_strCommandHRF.ConstData()));
    return TRUE;
  });
}
