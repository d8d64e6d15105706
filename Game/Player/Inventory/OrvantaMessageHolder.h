#pragma once
// The assistant's messages of one game, sorted into categories. In a
// single-player game the player's inventory holds them; in other games the
// project instance does. Adding and showing messages belong to the
// assistant's browser; the inventory only asks whether a message is held.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include <vector>
#include "Engine/Base/Containers/StaticStackArray.h"

#include "Engine/Files/Resources/Resource.h"

class COrvantaMessageData;

// The categories of the messages, as their data names them.
enum OrvantaMessageCategory : INDEX {
  NMC_STRATEGY = 0,
  NMC_HINTS = 1,
  NMC_ENEMIES = 2,
  NMC_WEAPONS = 3,
};

// One held message: the shared message data, whether it was read, and the
// holder's age when it arrived.
class COrvantaMessage2 {
public:
  Ptr<CResource> nm_pnmdMessage;
  BOOL nm_bRead = FALSE;
  INDEX nm_iCreateAge = 0;
};

// One category: its name, the message last viewed (-1 for none) and its
// messages.
class COrvantaTheme2 {
public:
  CString nt_strName;
  INDEX nt_iLastViewed = -1;
  std::vector<COrvantaMessage2> nt_anmMessages;

  // ---- Life cycle (OrvantaThemeLifeCycle.cpp) ----
  // A copy holds the same messages: each held message gains a reference.
  COrvantaTheme2() = default;
  COrvantaTheme2(const COrvantaTheme2 &ntOther);
  COrvantaTheme2(COrvantaTheme2 &&ntOther) noexcept;
  COrvantaTheme2 &operator=(const COrvantaTheme2 &ntOther);
  COrvantaTheme2 &operator=(COrvantaTheme2 &&ntOther) noexcept;
  ~COrvantaTheme2();
  // Lets go of every message, the newest first.
  void ReleaseMessages(void);
};

// A message's place: category list and message index, (-1, -1) for none.
struct OrvantaMessagePath {
  INDEX nmp_iTheme = -1;
  INDEX nmp_iMessage = -1;
};

// The themes, which are also the indices of the holder's theme records.
enum OrvantaTheme : INDEX {
  NT_STRATEGY = 0,
  NT_HINTS = 1,
  NT_MAP = 2,
  NT_ENEMIES = 3,
  NT_WEAPONS = 4,
  NT_STATISTICS = 5,
  NT_EXIT = 6,
};

// Paths as collections and message sources give them.
typedef CStaticStackArray<OrvantaMessagePath> COrvantaMessagePaths;

// Where the assistant's messages live in the content.
#define NMH_MESSAGES_FOLDER "Content/BrovikVimo/Databases/Messages/"
#define NMH_START_MESSAGE_FILE NMH_MESSAGES_FOLDER "Background/Start.rsc"

// The number of category lists a reset holder has.
#define NMH_THEME_COUNT 7

class COrvantaMessageHolder {
public:
  INDEX nmh_iMessageCreateAge = 1;
  std::vector<COrvantaTheme2> nmh_antThemes;
  BOOL nmh_bShowDefaultMessage = TRUE;
  BOOL nmh_bShowLevelMessage = TRUE;
  OrvantaMessagePath nmh_nmpDefaultMessage;
  OrvantaMessagePath nmh_nmpLevelMessage;
  BOOL nmh_bNewMessages = FALSE;

  // A new holder has its seven empty categories.
  COrvantaMessageHolder() { Reset(); }
  // ---- Copies (OrvantaThemeLifeCycle.cpp) ----
  // The destination's categories go first; then the source's are copied
  // with their messages, then the age, show flags and paths.
  COrvantaMessageHolder(const COrvantaMessageHolder &nmhOther);
  COrvantaMessageHolder &operator=(const COrvantaMessageHolder &nmhOther);
  // Every category and its messages gone, and the list's memory freed.
  void Clear(void);
  // Age 1, the seven empty categories "Strategy", "Hints", "Map",
  // "Enemies", "Weapons", "Statistics", "Exit", both show flags set and no
  // paths.
  // Whether there are new messages is kept.
  void Reset(void);
  // The category list a message category is kept in: 0 and 1 in their own
  // lists, the enemies in list 3 and the weapons in list 4; any other
  // category is reported as an error and kept in list 0.
  // The callback run when a holder is deleted: its categories go first
  // (nothing for null).
  static void OnDelete(COrvantaMessageHolder *pnmh);
  static INDEX ThemeOfCategory(INDEX iCategory);
  // Whether the message of that category is held. A category list the
  // holder does not have (a cleared holder) holds nothing: FALSE.
  BOOL HasMessage(const CResource *pnmdMessage, INDEX iCategory) const;
  // Files a new message under the list of its category, unread or read,
  // with the next age, and tells where it went; TRUE only when it was not
  // there yet. A missing message or one without text is reported.
  BOOL AddMessage(COrvantaMessageData *pnmd, OrvantaMessagePath &nmp, BOOL bRead);
  // Where the holder keeps the message; FALSE (the path untouched) when it
  // does not, for a message without text and for a category list the
  // holder does not have (the code guard).
  BOOL FindMessagePath(COrvantaMessageData *pnmd, OrvantaMessagePath &nmp) const;
  // The entry at the path; null (after the code guard) outside the holder.
  COrvantaMessage2 *GetMessage(INDEX iTheme, INDEX iMessage);
  // The message last viewed in a list; -1, after the code guard, for a
  // list the holder does not have, which the setter leaves alone.
  INDEX GetLastViewed(INDEX iTheme) const;
  void SetLastViewed(INDEX iTheme, INDEX iMessage);
  // Appends the path of every unread message of the list (the code guard
  // for a list the holder does not have), or of every list, in holder
  // order; sorted newest first when asked.
  void CollectUnreadMessagesOfTheme(INDEX iTheme, COrvantaMessagePaths &anmp, BOOL bSort) const;
  void CollectUnreadMessages(COrvantaMessagePaths &anmp, BOOL bSort) const;
  // By the messages' ages, newest first; a path to nothing counts oldest.
  void SortNewestFirst(COrvantaMessagePaths &anmp) const;

  // ---- Message sources (OrvantaMessageSources.cpp) ----
  // The start message, read or not; its path only when newly added.
  void AddStartMessage(BOOL bRead, COrvantaMessagePaths &anmp);
  // The messages the info file of the world (or of a saved game's world)
  // names on "ORVANTA=" lines, unread, the last listed first: the array
  // ends with the first listed one's path, held already or not.
  void AddLevelMessages(const char *strWorldOrSavedGame, COrvantaMessagePaths &anmp);
  // Every message file of the messages folder, as read.
  void AddAllMessages(void);
};
