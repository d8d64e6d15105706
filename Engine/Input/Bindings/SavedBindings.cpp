/*
 * Copies a binding map to plain records of names and back again. Both directions reach straight
 * into the map's two lists and keep their order, so nothing is checked or merged on the way.
 */
#include "Engine/Input/Bindings/SavedBindings.h"

void inpStoreBindings(CInputBindings &ib, SSavedBindings &sbs) {
  sbs.sbs_iVersion = ib.ip_iVersion;
  // The target may hold an earlier save; without clearing, the new records would be appended to
  // it.
  sbs.sbs_asbBindings.Clear();
  sbs.sbs_ascbCombos.Clear();
  CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
  for (INDEX i = 0; i < aicb.Count(); i++) {
    SSavedBinding &sb = sbs.sbs_asbBindings.Push();
    // The name is saved, not the identifier, and inpRestoreBindings makes the identifier anew from
    // it.
    sb.sb_strCommand = aicb[i].icb_idCommand.GetName();
    sb.sb_strDevice = aicb[i].icb_strBindingDevice;
    sb.sb_strControl = aicb[i].icb_strBindingControl;
    sb.sb_fMinValue = aicb[i].icb_fMinValue;
  }
  CStaticStackArray<CInputCommandComboBinding> &aiccb = ib.ip_pibi->ibi_aiccbCommandComboBindings;
  for (INDEX i = 0; i < aiccb.Count(); i++) {
    SSavedComboBinding &scb = sbs.sbs_ascbCombos.Push();
    scb.scb_strCommand = aiccb[i].iccb_idCommand.GetName();
    scb.scb_strDevice = aiccb[i].iccb_strBindingDevice;
    scb.scb_strControl = aiccb[i].iccb_strBindingControl;
    scb.scb_strModifierDevice = aiccb[i].iccb_strModifierDevice;
    scb.scb_strModifierControl = aiccb[i].iccb_strModifierControl;
  }
}

// The map keeps the saved version, which the later attaching can compare.
CInputBindings *inpRestoreBindings(const SSavedBindings &sbs) {
  CInputBindings *pib = new CInputBindings;
  pib->ip_iVersion = sbs.sbs_iVersion;
  for (INDEX i = 0; i < sbs.sbs_asbBindings.Count(); i++) {
    const SSavedBinding &sb = sbs.sbs_asbBindings[i];
    // Pushed directly instead of through BindControl, because the map has no command table yet.
    CInputCommandBinding &icb = pib->ip_pibi->ibi_aicbCommandBindings.Push();
    icb.icb_idCommand = IDENT(sb.sb_strCommand.ConstData());
    icb.icb_strBindingDevice = sb.sb_strDevice;
    icb.icb_strBindingControl = sb.sb_strControl;
    icb.icb_fMinValue = sb.sb_fMinValue;
  }
  for (INDEX i = 0; i < sbs.sbs_ascbCombos.Count(); i++) {
    const SSavedComboBinding &scb = sbs.sbs_ascbCombos[i];
    CInputCommandComboBinding &iccb = pib->ip_pibi->ibi_aiccbCommandComboBindings.Push();
    iccb.iccb_idCommand = IDENT(scb.scb_strCommand.ConstData());
    iccb.iccb_strBindingDevice = scb.scb_strDevice;
    iccb.iccb_strBindingControl = scb.scb_strControl;
    iccb.iccb_strModifierDevice = scb.scb_strModifierDevice;
    iccb.iccb_strModifierControl = scb.scb_strModifierControl;
  }
  return pib;
}
