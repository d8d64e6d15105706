#pragma once
// One remote-console message: a small byte stream whose first field is an
// INDEX message type. Built in memory, or on a file for the shared-folder
// protocol. Fields are little-endian: an INDEX is 4 bytes, a string is an
// INDEX length and its bytes, a byte array an INDEX count and its bytes.
//
//   CRConMessage rcm;
//   rcm.WriteIndex(RMT_CMD_EXECUTE);
//   rcm.WriteString("say hello");
//   rcm.Rewind();
//   const INDEX iType = rcm.ReadIndex();
//
// A field that cannot be read or written logs the error as a warning and
// reads as 0, the empty string or an empty array: messages come from
// strangers and never stop the server.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Streams/Stream.h"

class CExceptionContext;

// Message types; the payload of each follows the type field.
enum RConMessageType : INDEX {
  RMT_NONE = 0,               // client: nothing; ignored
  RMP_CUSTOM = 1,             // a session to itself: string name, then the custom payload
  RMT_LOOPBACK = 2,           // client: anything; returned unchanged
  RMT_CMD_EXECUTE = 3,        // client: string command line
  RMT_CURSOROFFSET = 4,       // client: INDEX offset, INDEX request id
  RMT_SETSTRING = 5,          // client: string text, INDEX request id
  RMT_SETOFFSET = 6,          // client: INDEX cursor, INDEX request id
  RMT_INSERTSTRING = 7,       // client: string text, INDEX request id
  RMT_DELETESTRING = 8,       // client: INDEX count, INDEX request id
  RMT_AUTOCOMPLETE = 9,       // client: INDEX direction (positive forward)
  RMT_AUTOCOMPLETELIST = 10,  // request: none; reply: choice list, string word, INDEX 0
  RMT_GETCMDHELP = 11,        // request: INDEX tag, string word; reply: INDEX tag, string help
  RMT_HISTORYLIST = 12,       // request: INDEX tag; reply: choice list, empty string, INDEX tag
  RMT_FAVORITELIST = 13,      // request: none; reply: choice list, empty string, INDEX 0
  RMT_ADDFAVORITE = 14,       // client: none
  RMT_REMOVEFAVORITE = 15,    // client: none
  RMT_CMD_EXECUTED = 16,      // server: none
  RMT_INPUTCHANGED = 17,      // server: INDEX text changed (0/1), string text, INDEX cursor changed (0/2),
                              //         INDEX cursor, INDEX request id
  RMT_CONOUTPUT = 18,         // server: INDEX console message kind (ConsoleMessageType), string text
  RMT_COUNT = 19,
};

// The name of a message type ("RMT_CONOUTPUT"); "" for a value outside the table.
const char *rconGetMessageTypeName(INDEX iType);

// Sets the array's count to ctBytes (new bytes hold no set value).
void rconResizeBytes(CStaticStackArray<UBYTE> &aubBytes, INDEX ctBytes);

// Names of the custom messages a session queues for itself (type RMP_CUSTOM).
#define RCON_CUSTOM_SENDTEXT         "CustomMessage.SendText"          // string text for the terminal
#define RCON_CUSTOM_SENDCOMMAND      "CustomMessage.SendCommand"       // byte array sent as it is
#define RCON_CUSTOM_UPDATEUSERLINE   "CustomMessage.UpdateUserLine"    // redraw prompt and input line
#define RCON_CUSTOM_DISCONNECTCLIENT "CustomMessage.DisconnectClient"  // close the connection

class CRConMessage {
public:
  CStream rcm_strmData;  // a memory stream unless opened on a file
  INDEX rcm_ctFieldErrors = 0;  // fields that failed since construction or Reset

  // An empty memory message at position 0.
  CRConMessage();
  ~CRConMessage();
  CRConMessage(const CRConMessage &) = delete;
  CRConMessage &operator=(const CRConMessage &) = delete;

  // Puts the message on a file: mode "w" writes a new file, "r" reads one.
  // On failure the message holds an empty stream that fails every field.
  void OpenFile_t(CExceptionContext &ec, const char *strPath, const char *strMode);
  // Completes and closes a file message (a memory message is emptied).
  void Close_t(CExceptionContext &ec);
  // Back to an empty memory message, no field errors.
  void Reset(void);
  // Reset for a memory message; a message on a file is left as it is. TRUE
  // when the message was in memory.
  BOOL ResetIfInMemory(void);

  void WriteIndex(INDEX iValue);
  void WriteString(const char *strText);
  void WriteBytes(const CStaticStackArray<UBYTE> &aubBytes);
  void WriteBytes(const void *pvBytes, INDEX ctBytes);
  INDEX ReadIndex(void);
  CString ReadString(void);
  CStaticStackArray<UBYTE> ReadBytes(void);
  // Position 0.
  void Rewind(void);
  // Writes the bytes (the second piece may be empty) as they are into the
  // room a memory message has at its position; FALSE, with nothing written,
  // when they do not fit there (write them through the stream then).
  BOOL WriteInPlace(const void *pv1, SLONG ct1, const void *pv2, SLONG ct2);
  // A memory message's whole content in place, read as from position 0 (the
  // position ends after it); null for a message on a file.
  const UBYTE *TakeAllInMemory(SLONG &slSize);

  CStream &GetStream(void) { return rcm_strmData; }
  SLONG GetSize(void) const { return rcm_strmData.GetSize(); }
  SLONG GetPos(void) const { return rcm_strmData.GetPos(); }
  // Bytes between the position and the end.
  SLONG GetBytesLeft(void) const;
};
