// The reflected types of the player list and its record: a database record
// of class "CPlayerListHudElementParams" makes the element.
#include "Game/Hud/Elements/PlayerList/PlayerListHudElement.h"
#include "Engine/Reflection/Declare/Declare.h"

// The defaults code makes a record through the same mdTypeOf type that this returns, so a record
// and its reflected type agree.
CDataType *CPlayerListHudElementParams::mdGetDataType(void) const { return mdTypeOf<CPlayerListHudElementParams>(); }
CDataType *CPlayerListHudElement::mdGetDataType(void) const { return mdTypeOf<CPlayerListHudElement>(); }

namespace {
// Each member has a number of its own as alias, 1 to 9 in this order. The type texts follow the
// declarations, not the name prefixes: hep_fDetailedListSpacing is a Vector2f. The textures take
// their type from entry 0 of the table below.
constexpr SDeclMember _admPlayerListHudElementParams[] = {
  MD_MEMBER(CPlayerListHudElementParams, hep_fiFont, "CFontInstance").Alias("1").Display("Font"),
  MD_MEMBER(CPlayerListHudElementParams, hep_vFilterMargins, "Vector2f").Alias("2").Display("Filter margins"),
  MD_MEMBER(CPlayerListHudElementParams, hep_colLocalPlayer, "COLOR").Alias("3").Display("Local player color"),
  MD_MEMBER(CPlayerListHudElementParams, hep_fiDetailedListFont, "CFontInstance").Alias("4")
    .Display("Detailed list font"),
  MD_MEMBER(CPlayerListHudElementParams, hep_fDetailedListSpacing, "Vector2f").Alias("5")
    .Display("Detailed list spacing"),
  MD_MEMBER(CPlayerListHudElementParams, hep_ptxDirectionArrow, mdByIndex(0)).Alias("6").Display("Direction arrow"),
  MD_MEMBER(CPlayerListHudElementParams, hep_ptxSpeakerIdle, mdByIndex(0)).Alias("7").Display("Speaker idle icon"),
  MD_MEMBER(CPlayerListHudElementParams, hep_ptxSpeakerTalk, mdByIndex(0)).Alias("8").Display("Speaker talk icon"),
  MD_MEMBER(CPlayerListHudElementParams, hep_ptxSpeakerMute, mdByIndex(0)).Alias("9").Display("Speaker mute icon"),
};
// Members inherited from CHudElementParams, such as hep_vPosition, are not listed again; the
// record names its base instead. The element is declared without members, so neither
// he_strSelectedID nor he_tmSelectionChanged is described here.
constexpr SDeclRecord _adrPlayerListHudElement[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CPlayerListHudElementParams>("CPlayerListHudElementParams").Base("CHudElementParams")
    .Display("Player list").Members(_admPlayerListHudElementParams),
  // The selection is not saved: it follows the players of the running game.
  mdStruct<CPlayerListHudElement>("CPlayerListHudElement").Base("CHudElement").Display("Player list"),
};
}  // namespace
// Takes the table by name, so it has to stay below it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/PlayerList/PlayerListHudElement", _adrPlayerListHudElement);
