// The reflected types of the auto-aim marker and the blood spray's record.
#include "Game/Hud/Elements/Overlays/AutoAimHudElement.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Engine/Reflection/Declare/Declare.h"

// Being virtual, these give the type of the actual class even through a pointer to the base class.
CDataType *CAutoAimHudElementParams::mdGetDataType(void) const { return mdTypeOf<CAutoAimHudElementParams>(); }
CDataType *CAutoAimHudElement::mdGetDataType(void) const { return mdTypeOf<CAutoAimHudElement>(); }
CDataType *CBloodSprayHudElementParams::mdGetDataType(void) const { return mdTypeOf<CBloodSprayHudElementParams>(); }

namespace {
// The 0 in mdByIndex matches the 0 given to mdSmartPointerType in the table below; change the two
// together.
constexpr SDeclMember _admAutoAimHudElementParams[] = {
  MD_MEMBER(CAutoAimHudElementParams, aahep_ptxTexture, mdByIndex(0)).Alias("1").Display("Texture"),
};
// Class and base names are plain text here, so the compiler does not notice when a renamed class
// leaves them behind.
constexpr SDeclRecord _adrHudOverlays[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CAutoAimHudElementParams>("CAutoAimHudElementParams").Base("CHudElementParams").Display("Auto aiming")
    .Members(_admAutoAimHudElementParams),
  mdStruct<CAutoAimHudElement>("CAutoAimHudElement").Base("CHudElement"),
  mdStruct<CBloodSprayHudElementParams>("CBloodSprayHudElementParams").Base("CHudElementParams")
    .Display("HUD blood spray"),
};
}  // namespace
// The table is local to this file; this block is what hands it on.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/Overlays/HudOverlays", _adrHudOverlays);
