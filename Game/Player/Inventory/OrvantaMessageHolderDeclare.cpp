// The reflection of the assistant's message holder: what a saved game keeps
// of it with the player's inventory.

#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The -1 that an empty path carries as its theme has no entry here, so code handling these values
// cannot count on finding a name for each.
constexpr SDeclEnumEntry _adeeOrvantaTheme[] = {
  {NT_STRATEGY, "NT_STRATEGY", "Strategy"}, {NT_HINTS, "NT_HINTS", "Hints"},
  {NT_MAP, "NT_MAP", "Map"},                {NT_ENEMIES, "NT_ENEMIES", "Enemies"},
  {NT_WEAPONS, "NT_WEAPONS", "Weapons"},    {NT_STATISTICS, "NT_STATISTICS", "Statistics"},
  {NT_EXIT, "NT_EXIT", "Exit"},
};
// The message data is held by pointer, and a record may come back from a damaged file without it;
// KeepValid and mdPostRead are there to drop such records.
constexpr SDeclMember _admOrvantaMessage2[] = {
  MD_MEMBER(COrvantaMessage2, nm_nmdMessage, mdByIndex(0)),
  MD_MEMBER(COrvantaMessage2, nm_bRead, "BOOL"),
  MD_MEMBER(COrvantaMessage2, nm_iCreateAge, "INDEX"),
};
// The last viewed message is kept as an index, so it means something only together with the
// message array in its saved order.
constexpr SDeclMember _admOrvantaTheme2[] = {
  MD_MEMBER(COrvantaTheme2, nt_strName, "CString"),
  MD_MEMBER(COrvantaTheme2, nt_iLastViewed, "INDEX"),
  MD_MEMBER(COrvantaTheme2, nt_anmMessages, mdByIndex(1)),
};
constexpr SDeclMember _admOrvantaMessagePath[] = {
  MD_MEMBER(OrvantaMessagePath, nmp_ntTheme, "OrvantaTheme"),
  MD_MEMBER(OrvantaMessagePath, nmp_iMessageIndex, "INDEX"),
};
// The age counter is kept with the messages so that those added after loading still count as newer
// than the held ones. Both paths are index pairs into the themes kept beside them.
constexpr SDeclMember _admOrvantaMessageHolder[] = {
  MD_MEMBER(COrvantaMessageHolder, nmh_iMessageCreateAge, "INDEX"),
  MD_MEMBER(COrvantaMessageHolder, nmh_antThemes, mdByIndex(2)),
  MD_MEMBER(COrvantaMessageHolder, nmh_bShowDefaultMessage, "BOOL"),
  MD_MEMBER(COrvantaMessageHolder, nmh_bShowLevelMessage, "BOOL"),
  MD_MEMBER(COrvantaMessageHolder, nmh_nmpDefaultMessage, "OrvantaMessagePath"),
  MD_MEMBER(COrvantaMessageHolder, nmh_nmpLevelMessage, "OrvantaMessagePath"),
  MD_MEMBER(COrvantaMessageHolder, nmh_bNewMessages, "BOOL"),
};
// The numbers 0, 1 and 2 are what mdByIndex refers to in the member lists above: the message
// pointer, the array of messages and the array of themes. They count within this block only, as
// the message data's own block uses the same numbers for other types.
constexpr SDeclRecord _adrOrvantaMessageHolder[] = {
  mdSmartPointerType(0, "Ptr<COrvantaMessageData>", "COrvantaMessageData"),
  mdEnum<OrvantaTheme>("OrvantaTheme", _adeeOrvantaTheme),
  mdStruct<COrvantaMessage2>("COrvantaMessage2").Members(_admOrvantaMessage2),
  mdStaticStackArrayType(1, "CStaticStackArray<COrvantaMessage2>", "COrvantaMessage2"),
  mdStruct<COrvantaTheme2>("COrvantaTheme2").Members(_admOrvantaTheme2),
  mdStaticStackArrayType(2, "CStaticStackArray<COrvantaTheme2>", "COrvantaTheme2"),
  mdStruct<OrvantaMessagePath>("OrvantaMessagePath").Members(_admOrvantaMessagePath),
  mdStruct<COrvantaMessageHolder>("COrvantaMessageHolder").Members(_admOrvantaMessageHolder),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Inventory/OrvantaMessageHolder", _adrOrvantaMessageHolder);
