// The reflected form of binding maps, which the player profile is saved in:
// the version, the plain bindings (command, device, control, minimum value)
// and the combos (command, two devices, two controls). Resolved identifiers,
// the table and the values of a frame are never written. The reader makes
// the maps through their types, so they carry their construction glue.
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admBinding[] = {
  MD_MEMBER(CInputCommandBinding, icb_idCommand, "IDENT"),
  MD_MEMBER(CInputCommandBinding, icb_strBindingDevice, "CString"),
  MD_MEMBER(CInputCommandBinding, icb_strBindingControl, "CString"),
  MD_MEMBER(CInputCommandBinding, icb_ulBindingGID, "ULONG").Flags(MDF_NOTSAVED),
  MD_MEMBER(CInputCommandBinding, icb_fMinValue, "FLOAT"),
};
static constexpr SDeclMember _admCombo[] = {
  MD_MEMBER(CInputCommandComboBinding, iccb_idCommand, "IDENT"),
  MD_MEMBER(CInputCommandComboBinding, iccb_strBindingDevice, "CString"),
  MD_MEMBER(CInputCommandComboBinding, iccb_strBindingControl, "CString"),
  MD_MEMBER(CInputCommandComboBinding, iccb_strModifierDevice, "CString"),
  MD_MEMBER(CInputCommandComboBinding, iccb_strModifierControl, "CString"),
  MD_MEMBER(CInputCommandComboBinding, iccb_ulBindingGID, "ULONG").Flags(MDF_NOTSAVED),
  MD_MEMBER(CInputCommandComboBinding, iccb_ulModifierGID, "ULONG").Flags(MDF_NOTSAVED),
};
static constexpr SDeclMember _admImp[] = {
  MD_MEMBER(CInputBindingsImp, ibi_ulChangeAge, "ULONG").Flags(MDF_NOTSAVED),
  MD_MEMBER(CInputBindingsImp, ibi_aicbCommandBindings, mdByIndex(0)),
  MD_MEMBER(CInputBindingsImp, ibi_aiccbCommandComboBindings, mdByIndex(1)),
};
static constexpr SDeclMember _admBindings[] = {
  MD_MEMBER(CInputBindings, ip_iVersion, "INDEX"),
  MD_MEMBER(CInputBindings, ip_pibi, mdByIndex(2)).Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrBindings[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CInputCommandBinding>", "CInputCommandBinding"),
  mdStaticStackArrayType(1, "CStaticStackArray<CInputCommandComboBinding>", "CInputCommandComboBinding"),
  mdPointerType(2, "CInputBindingsImp*", "CInputBindingsImp"),
  mdStruct<CInputCommandBinding>("CInputCommandBinding").Members(_admBinding),
  mdStruct<CInputCommandComboBinding>("CInputCommandComboBinding").Members(_admCombo),
  mdStruct<CInputBindingsImp>("CInputBindingsImp").Members(_admImp),
  mdStruct<CInputBindings>("CInputBindings").Members(_admBindings),
};
MD_DECLARE_BLOCK("Input", "Input/Bindings", _adrBindings);
