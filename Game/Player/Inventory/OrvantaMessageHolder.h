#pragma once
// The assistant's messages of one game, filed into themes, each message with
// whether it was read and when it arrived. In a single-player game the
// player's inventory holds them (and they are saved with the player); in
// other games the project instance does. The assistant's browser reads and
// marks them; the player, the start message, the level's messages and the
// show-all cheat add to them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"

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

// The number of themes a reset holder has.
#define NMH_THEME_COUNT 7

// Where the assistant's messages live in the content.
#define NMH_MESSAGES_FOLDER "Content/BrovikVimo/Databases/Messages/"
#define NMH_START_MESSAGE_FILE NMH_MESSAGES_FOLDER "Background/Start.rsc"

// One held message: the shared message data, whether it was read, and the
// holder's age when it arrived.
class COrvantaMessage2 {
public:
  Ptr<COrvantaMessageData> nm_nmdMessage;
  BOOL nm_bRead = FALSE;
  INDEX nm_iCreateAge = -1;
};

// A message's place: theme and index in it, (-1, -1) for none.
struct OrvantaMessagePath {
  OrvantaTheme nmp_ntTheme = (OrvantaTheme)-1;
  INDEX nmp_iMessageIndex = -1;
};

// The paths a collection or a message source gives, allocation step 16.
typedef CStaticStackArray<OrvantaMessagePath> COrvantaMessagePaths;

// One theme: its name, the message last viewed (-1 for none) and its
// messages in the order they arrived.
class COrvantaTheme2 {
public:
  CString nt_strName;
  INDEX nt_iLastViewed = -1;
  CStaticStackArray<COrvantaMessage2> nt_anmMessages;

  // ---- Life cycle (OrvantaThemeLifeCycle.cpp) ----
  // A copy holds the same messages: each held message gains a reference.
  COrvantaTheme2() = default;
  COrvantaTheme2(const COrvantaTheme2 &ntOther);
  COrvantaTheme2(COrvantaTheme2 &&ntOther) noexcept;
  COrvantaTheme2 &operator=(const COrvantaTheme2 &ntOther);
  COrvantaTheme2 &operator=(COrvantaTheme2 &&ntOther) noexcept;
  ~COrvantaTheme2();
  // Lets go of every message, the newest first, and frees the array.
  void ReleaseMessages(void);

  // Appends the message with the read flag and the age; its index.
  INDEX AddMessage(COrvantaMessageData *pnmd, BOOL bRead, INDEX iAge);
  // The index of the message (the same resource) in the theme; -1 when
  // it is not there.
  INDEX FindMessage(const COrvantaMessageData *pnmd) const;
};

class COrvantaMessageHolder {
public:
  // The age the next added message gets.
  INDEX nmh_iMessageCreateAge = 1;
  // Indexed by OrvantaTheme.
  CStaticStackArray<COrvantaTheme2> nmh_antThemes;
  // The browser opens on the start message, on the level's message.
  BOOL nmh_bShowDefaultMessage = TRUE;
  BOOL nmh_bShowLevelMessage = TRUE;
  OrvantaMessagePath nmh_nmpDefaultMessage;
  OrvantaMessagePath nmh_nmpLevelMessage;
  // A message was added since the browser was last closed.
  BOOL nmh_bNewMessages = FALSE;

  // A new holder has its seven empty themes.
  COrvantaMessageHolder() { Reset(); }
  // ---- Copies and reading (OrvantaThemeLifeCycle.cpp) ----
  // The destination's themes go first; then the source's are copied with
  // their messages, then the age, show flags, paths and the new flag.
  COrvantaMessageHolder(const COrvantaMessageHolder &nmhOther);
  COrvantaMessageHolder &operator=(const COrvantaMessageHolder &nmhOther);
  // After a holder was read from outside bytes (a saved game): at most the
  // seven themes, the missing ones appended empty under their names;
  // records without message data dropped; a last viewed index outside its
  // theme -1; a path that leads nowhere (-1, -1); the age counter past
  // every held age.
  void mdPostRead(void);
  void KeepValid(void);

  // ---- Themes and messages (OrvantaMessageHolder.cpp) ----
  // Every theme and its messages gone, and the array's memory freed.
  void Clear(void);
  // Age 1, the seven empty themes "Strategy", "Hints", "Map", "Enemies",
  // "Weapons", "Statistics", "Exit", both show flags set and no paths.
  // Whether there are new messages is kept.
  void Reset(void);
  // The callback run when a holder is deleted: its themes go first
  // (nothing for null).
  static void OnDelete(COrvantaMessageHolder *pnmh);
  // The theme a message category is filed under: strategy and hints in
  // their own, enemies in NT_ENEMIES and weapons in NT_WEAPONS; any other
  // category is reported as an error and filed under NT_STRATEGY.
  static INDEX ThemeOfCategory(INDEX iCategory);
  // Whether the message of that category is held. A theme the holder does
  // not have (a cleared holder) holds nothing: FALSE.
  BOOL HasMessage(const CResource *pnmdMessage, INDEX iCategory) const;
  // Files a new message under the theme of its category, unread or read,
  // with the next age, writes where it went and raises nmh_bNewMessages.
  // FALSE, the path untouched, when the theme holds it already. A missing
  // message or one without text is reported and refused.
  BOOL AddMessage(COrvantaMessageData *pnmd, OrvantaMessagePath &nmp, BOOL bRead);
  // Where a held message is; FALSE when it is not held (or has no text).
  BOOL FindMessagePath(COrvantaMessageData *pnmd, OrvantaMessagePath &nmp) const;
  // The record of a message; null (and the code guard) for a theme or an
  // index outside the holder.
  COrvantaMessage2 *GetMessage(INDEX iTheme, INDEX iMessage);
  const COrvantaMessage2 *GetMessage(INDEX iTheme, INDEX iMessage) const;
  // The theme's last viewed index; -1 (and the code guard) for a theme
  // outside the holder.
  INDEX GetLastViewed(INDEX iTheme) const;
  // Sets it; a theme outside the holder trips the code guard.
  void SetLastViewed(INDEX iTheme, INDEX iMessage);
  // Appends the path of every unread message of the theme, in holder
  // order; with bSort the paths are then ordered newest first.
  void CollectUnreadMessagesOfTheme(INDEX iTheme, COrvantaMessagePaths &anmp, BOOL bSort) const;
  // The same over every theme in holder order, the whole sorted at the end.
  void CollectUnreadMessages(COrvantaMessagePaths &anmp, BOOL bSort) const;
  // Orders the paths by the ages of their messages, newest first.
  void SortNewestFirst(COrvantaMessagePaths &anmp) const;

  // ---- Message sources (OrvantaMessageSources.cpp) ----
  // The start message, with the read flag; its path is appended only when
  // it was newly added.
  void AddStartMessage(BOOL bRead, COrvantaMessagePaths &anmp);
  // The messages a level's info file names on its "ORVANTA=" lines, unread.
  // The name is a world file (".wld") or a saved game, whose world is
  // taken. The paths go last listed first, so the array ends with the
  // first listed message's; a message already held gives its path too. A
  // file that cannot be read adds nothing.
  void AddLevelMessages(const char *strWorldOrSavedGame, COrvantaMessagePaths &anmp);
  // Every message file of the messages folder (and below it), as read.
  void AddAllMessages(void);
};

// Appends the message files an info file's "ORVANTA=" lines name, in their
// order: only relative content paths of existing files, and only the first
// one while a demo is played back. FALSE, with the failure logged, when the
// file cannot be read to its end.
BOOL nmhReadLevelMessageNames(const char *strInfoFile, CStaticStackArray<CString> &astrNames);
