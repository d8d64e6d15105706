#pragma once
// A session's input line with what it is edited with: the completion state,
// the client's command history and favourites (the server's, not owned) and
// the observers that report every change to the client. Every edit saves the
// line, applies the change, ends completion and history browsing (unless
// those are suspended) and notifies each observer once with what changed
// (RCIL_TEXTCHANGED, RCIL_CURSORCHANGED or both, 0 for nothing).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CDataType;
class CRConInputLine;
class CRConAutoComplete;
class CRConCommandHistory;
class CRConCommandList;
class CRCInputObserver;

class CRConInputWrapper {
public:
  CRConInputLine *rciw_prcilInput;                            // owned
  CRConAutoComplete *rciw_prcacAC;                            // owned
  CRConCommandHistory *rciw_prcchHistory = nullptr;          // the server's; may be null
  CRConCommandList *rciw_prcclFavorites = nullptr;           // the server's; may be null
  CDynamicContainer<CRCInputObserver, true> rciw_crcioObservers;  // owned, notified in order

  // An empty line (cursor 0), a new completion state, no history, no
  // favourites, no observers.
  CRConInputWrapper();
  ~CRConInputWrapper();
  CRConInputWrapper(const CRConInputWrapper &) = delete;
  CRConInputWrapper &operator=(const CRConInputWrapper &) = delete;

  // Takes ownership (it goes with obDeleteObject, so it is made charged to
  // its own data type: memNewTypedObject<T>(mdTypeOf<T>(), ...)); observers
  // are told of changes in the order added.
  void AddObserver(CRCInputObserver *prcio);

  // Edits.
  // The text replaced; the cursor at its end.
  void SetString(const char *strText);
  // The cursor clamped to 0..length.
  void SetCursor(INDEX iPosition);
  // Inserted at the cursor; the cursor stays.
  void InsertString(const char *strText);
  // A printable 7-bit character inserted at the cursor (the cursor stays);
  // any other byte trips the code guard and changes nothing (no
  // notification either).
  void InsertChar(char ch);
  // -1: backspace (the character before the cursor, which moves back one);
  // 0: delete (the character at the cursor). Out of range: nothing changes,
  // observers hear flags 0.
  void DeleteChar(INDEX iDirection);
  // Delete repeated, one notification.
  void DeleteChars(INDEX ctCount);
  // +1 goes to the newest history entry that begins with the text typed
  // before browsing began, then to older ones; -1 the other way; both wrap.
  // Without a history: code guard.
  void HistoryStep(INDEX iDirection);
  // The next (positive) or previous completion candidate of the line as it
  // was when the sequence began.
  void AutoComplete(INDEX iDirection);

  CString GetString(void) const;
  INDEX GetCursor(void) const;
  // Adds the text to the history and restarts browsing; no history: code guard.
  void AddToHistory(const char *strText);
  // Adds the current text to the favourites; no favourites: code guard.
  void AddFavorite(void);
  // Removes the current text from the favourites when it is there; no
  // favourites: code guard.
  void RemoveFavorite(void);

private:
  // The edit frame around one change.
  template<class F> void Edit(F fChange);
  void EndSequences(void);
  void Notify(INDEX iFlags);
};
