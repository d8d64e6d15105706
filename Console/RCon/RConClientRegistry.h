#pragma once
// The remote-console server's command histories and favourites, one of each
// per client identifier, loaded from and saved to
// "Temp/RCon/History/<id>.txt" and "Temp/RCon/Favorites/<id>.txt" in the
// user's data folder. An identifier that is not a plain name (letters,
// digits, ".", "_", "-", not beginning with ".") comes from a stranger
// (peer addresses, shared-folder file names) and keeps its lists in memory
// only. Every operation takes the lock given at construction (the server's).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CSyncMutex;
class CRConCommandHistory;
class CRConCommandList;

#define RCON_HISTORY_FILE   "Temp/RCon/History/%1.txt"
#define RCON_FAVORITES_FILE "Temp/RCon/Favorites/%1.txt"

class CRConClientRegistry {
public:
  struct SHistoryEntry {
    IDENT he_idClient;
    CRConCommandHistory *he_prcchHistory;  // owned
  };
  struct SFavoritesEntry {
    IDENT fe_idClient;
    CRConCommandList *fe_prcclFavorites;  // owned
  };
  CSyncMutex *rccr_psmLock;  // null: no locking (a registry of one thread)
  CStaticStackArray<SHistoryEntry> rccr_aheHistories;
  CStaticStackArray<SFavoritesEntry> rccr_afeFavorites;

  explicit CRConClientRegistry(CSyncMutex *psmLock = nullptr);
  // Frees the lists without saving them.
  ~CRConClientRegistry();
  CRConClientRegistry(const CRConClientRegistry &) = delete;
  CRConClientRegistry &operator=(const CRConClientRegistry &) = delete;

  // The client's history; when missing and bCreate, a new one loaded from
  // its file, else null. The empty identifier: code guard, null.
  CRConCommandHistory *GetHistory(const IDENT &idClient, BOOL bCreate);
  // The same for the favourites.
  CRConCommandList *GetFavorites(const IDENT &idClient, BOOL bCreate);
  // Saves every list to its file, unless the program runs without a window
  // (wnd_bWindowlessMode), when the files stay as they are.
  void SaveAll(void);
  // Frees every list (without saving).
  void Clear(void);
};

// TRUE for an identifier whose lists may live in files.
BOOL rconIsPlainClientName(const char *strName);
// The history or favourites file of a client (template RCON_HISTORY_FILE or
// RCON_FAVORITES_FILE); empty for an identifier that is not a plain name.
CString rconClientListFile(const char *strTemplate, const IDENT &idClient);
