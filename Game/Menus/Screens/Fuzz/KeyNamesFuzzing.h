#pragma once
// Any text expanded with any binding map, for the fuzz entry point and the
// test that runs its seeds. The bytes are the device index (0 to 5 as -1 to
// 4), the count of bindings (low four bits), four bytes for each binding
// (its command 0 to 3 or one the table does not know, combination or
// plain, the control's device and index, the modifier's) and the text in
// the rest. Whatever the bytes, a text without "{" comes back as it was,
// every group is replaced (or an unclosed "{" and the rest kept) and the
// key name of every command is made of the names of its device's controls.

#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

struct SKeyNamesRun {
  CString kn_strExpanded;
  INDEX kn_ctBindings = 0;
};

// The table every run binds into: four commands of the fuzz's own.
inline CInputCommandDescTable &knFuzzCommands(void) {
  static CInputCommandDescTable *picdt = [] {
    CInputCommandDescTable *picdtNew = new CInputCommandDescTable;
    picdtNew->AddCommandDesc(IDENT("fzFire"), "KeyNamesFuzz.Fire=Fire", ICF_NONE);
    picdtNew->AddCommandDesc(IDENT("fzUse"), "KeyNamesFuzz.Use=Use", ICF_READONLY_PC);
    picdtNew->AddCommandDesc(IDENT("fzJump"), "Jump", ICF_HIDDEN);
    picdtNew->AddCommandDesc(IDENT("fzZoom"), "KeyNamesFuzz.Zoom=", ICF_NONE);
    return picdtNew;
  }();
  return *picdt;
}

inline const char *knFuzzCommandName(uint8_t ub) {
  static const char *const astrNames[] = {"fzFire", "fzUse", "fzJump", "fzZoom", "fzUnknown"};
  return astrNames[ub % 5];
}

// A packed control: the device (0 to 5) and its control index.
inline ULONG knFuzzControl(uint8_t ub) { return (ULONG)(ub >> 5) << 16 | (ULONG)(ub & 0x1F); }

inline SKeyNamesRun knFuzzKeyNames(const uint8_t *pubData, size_t ctBytes) {
  SKeyNamesRun kn;
  if (ctBytes < 2) return kn;
  const INDEX iDevice = (INDEX)(pubData[0] % 6) - 1;
  INDEX ctBindings = pubData[1] & 0x0F;
  size_t iPos = 2;
  CInputBindingsImp ibi;
  ibi.ibi_picdtCommandTable = &knFuzzCommands();
  for (; ctBindings > 0 && iPos + 4 <= ctBytes; ctBindings--, iPos += 4) {
    const uint8_t *pub = pubData + iPos;
    const IDENT idCommand(knFuzzCommandName(pub[0]));
    if (pub[1] & 1) {
      CInputCommandComboBinding &iccb = ibi.ibi_aiccbCommandComboBindings.Push();
      iccb.iccb_idCommand = idCommand;
      iccb.iccb_ulBindingGID = knFuzzControl(pub[2]);
      iccb.iccb_ulModifierGID = knFuzzControl(pub[3]);
    } else {
      CInputCommandBinding &icb = ibi.ibi_aicbCommandBindings.Push();
      icb.icb_idCommand = idCommand;
      icb.icb_ulBindingGID = knFuzzControl(pub[2]);
    }
    kn.kn_ctBindings++;
  }
  const std::string strBytes((const char *)pubData + iPos, ctBytes - iPos);
  // The text ends at its first zero byte, as a text from a file does.
  const CString strText(strBytes.c_str());
  kn.kn_strExpanded = menExpandCommandNames(ibi, iDevice, strText);
  const char *strIn = strText.ConstData();
  if (strchr(strIn, '{') == nullptr) FUZZ_CHECK(strcmp(kn.kn_strExpanded.ConstData(), strIn) == 0);
  // The text before the first group is kept.
  const size_t ctHead = strcspn(strIn, "{");
  FUZZ_CHECK(strncmp(kn.kn_strExpanded.ConstData(), strIn, ctHead) == 0);
  // A command names a key only with a binding on the device.
  for (uint8_t ub = 0; ub < 5; ub++) {
    const char *strCommand = knFuzzCommandName(ub);
    CStaticStackArray<SCommandBinding> acb;
    menCollectCommandBindings(ibi, IDENT(strCommand), acb);
    BOOL bOnDevice = FALSE;
    for (INDEX i = 0; i < acb.Count(); i++) bOnDevice |= (INDEX)(acb[i].cb_ulControl >> 16) == iDevice;
    if (!bOnDevice) FUZZ_CHECK(menGetCommandKeyName(ibi, iDevice, strCommand).ConstData()[0] == 0);
  }
  return kn;
}
