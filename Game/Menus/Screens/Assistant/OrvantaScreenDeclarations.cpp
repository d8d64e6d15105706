// The reflection of the assistant browser: its class, the tabs' data and
// the handlers its buttons call by name.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the screen and its tab data to the engine's reflection, so that fields and button
// handlers can be reached by name. The member tables feed the two class records, the method
// records stand beside them, and the block at the end hands all of them over together.
CDataType *CMSOrvanta2::mdGetDataType(void) const { return mdTypeOf<CMSOrvanta2>(); }

namespace {

constexpr SDeclMember _admOrvantaThemeData[] = {
  MD_MEMBER(COrvantaThemeData2, ncd_ntTheme, "OrvantaTheme"),
  MD_MEMBER(COrvantaThemeData2, ncd_strTitle, "CString"),
};

constexpr SDeclMember _admOrvantaScreen[] = {
  MD_MEMBER(CMSOrvanta2, ms_bRenderWorldSim, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_bAllowScreenExit, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_bIsExitEnabled, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_iStatisticsLock, "INDEX"),
  MD_MEMBER(CMSOrvanta2, ms_bLockToStats, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_bEndOfGame, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_bContinueButton, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_bShowStatisticsTheme, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_bAutoSelectMessage, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_fScrollDuration, "FLOAT"),
  MD_MEMBER(CMSOrvanta2, ms_bExitOrvanta, "BOOL"),
  MD_MEMBER(CMSOrvanta2, ms_fBackgroundAngle, "FLOAT"),
};

// These numbers match those given to the three MD_METHOD records below, which are also their
// places in that table. A record put in front of them would break the match.
constexpr SDeclTypeLink _adtlOrvantaScreen[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2)};

constexpr SDeclRecord _adrOrvantaScreen[] = {
  MD_METHOD(0, CMSOrvanta2, Aux1_OnClick, "void"),
  MD_METHOD(1, CMSOrvanta2, Aux2_OnClick, "void"),
  MD_METHOD(2, CMSOrvanta2, Aux3_OnClick, "void"),
  mdStruct<COrvantaThemeData2>("COrvantaThemeData2").Base("CWidgetCustomData").Members(_admOrvantaThemeData),
  mdStruct<CMSOrvanta2>("CMSOrvanta2").Base("CMenuScreen").Members(_admOrvantaScreen).Methods(_adtlOrvantaScreen),
};

}  // namespace
// The block takes only the record table; whatever is not reached from it stays undeclared.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Assistant/OrvantaScreen", _adrOrvantaScreen);
