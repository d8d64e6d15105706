#pragma once
// A file as a pile of stream layers: the file itself at the bottom, then the
// signature, information and compressed layers its data calls for (found
// from the data when reading, chosen by the credentials when writing). Each
// layer reads from the one below it; callers use the top.
//
// A stack is filled (mode, credentials, optional texts and size, the bottom
// layer, further layers), built (the top handed out), then finished or
// abandoned, and destroyed. One thread at a time.

#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// Layer kinds.
#define SLK_BASE        0
#define SLK_SIGNATURE   1  // self-signed or catalog-checked data
#define SLK_INFORMATION 2
#define SLK_COMPRESSED  3

struct SStreamLayer {
  BOOL sl_bOwns = FALSE;  // the stack deletes the stream
  INDEX sl_iKind = SLK_BASE;
  CStream *sl_pstrm = nullptr;
};

class CStreamStack {
public:
  BOOL ss_bBuilt = FALSE;
  BOOL ss_bFinished = FALSE;
  BOOL ss_bAbandoned = FALSE;
  CString ss_strMode;                // "r" or "w"
  SLONG ss_slMaxSize = -1;
  CString ss_strFileName;
  CString ss_strInformationText;
  CString ss_strGzipComment;
  INDEX ss_iCredentials = STRM_CREDENTIALS_NONE;  // required (reading) or signing level (writing)
  SSigningCredentials ss_scCredentials;
  CStaticStackArray<SStreamLayer> ss_aslLayers;   // bottom first
  BOOL ss_bLayersFinished = FALSE;

  CStreamStack() = default;
  ~CStreamStack();
  CStreamStack(const CStreamStack &) = delete;
  CStreamStack &operator=(const CStreamStack &) = delete;

  // Before the first layer only.
  void SetMode(const char *strMode);
  // Signing identity: hash method SHA-1 and the key of the level (none for 0,
  // the second built-in key for 2, the first for 1 and 3); the required level
  // becomes the level of that key's name.
  void SetCredentials(INDEX iLevel, BOOL bIncludeProfile, BOOL bIncludeName);
  // Size the bottom layer gets, checked again at the end; -1 for none.
  void SetMaxSize(SLONG slSize);
  // Comment a gzip layer added later writes into its header ("w" only,
  // before the first layer).
  void SetGzipComment(const char *strComment);

  // The bottom layer: the file through the file systems, a new memory
  // stream, or an existing stream the stack neither closes nor deletes.
  void OpenFile(CExceptionContext &ec, const char *strFileName);
  void OpenMemory(CExceptionContext &ec);
  void OpenStream(CExceptionContext &ec, CStream *pstrm);
  // A gzip layer over the top: reading takes the header (and its comment),
  // writing writes it with the stack's comment. Fails with "Error creating
  // compressed stream".
  void PushCompressedLayer(CExceptionContext &ec);
  // Reads an information header from the top ("Invalid info stream header")
  // into the information text and adds the layer of the data behind it.
  void PushInformationLayer(CExceptionContext &ec);
  // Adds a layer on top (not after Build: code guard).
  void PushLayer(CStream *pstrm, INDEX iKind, BOOL bOwns);

  INDEX GetLayerCount(void) const { return ss_aslLayers.sa_ctCount; }
  // The top layer's stream, or null without layers.
  CStream *GetTopStream(void) const;

  // Hands out the top and closes the stack to new layers.
  CStream &Build(void);
  void FinishLayers(CExceptionContext &ec);
  void Finish_t(CExceptionContext &ec);
  void Abandon_t(CExceptionContext &ec);

  // The bottom layer's description.
  CString GetName(void) const;
  // The information text read, else the gzip comment read. The credentials
  // of a stack speak only for the layers above its signed layer: a text read
  // below it (an information header before "SIGSTRM1", the comment of an
  // outer gzip layer) is unverified, and callers treat it as outside input.
  CString GetInformationText(void) const;
  // The information text of a layer above the signed layer (it is signed
  // data then); the empty string when there is none.
  CString GetSignedInformationText(void) const;
  CStream &GetBottomStream(void);
  void GetLayerSizes(SStreamSizes &ss, INDEX iLayer) const;

private:
  // Adds an owned bottom layer with a prepared stream (file or memory).
  void AddBottomLayer(CExceptionContext &ec, CStream *pstrm, BOOL bIsFile, const char *strFileName);
};

// The stack behind a CStream opened with CStream::Open_t.
class CStreamStackStreamImp : public CStreamImp {
public:
  CStreamStack ssi_ss;
  CStream *ssi_pstrmTop = nullptr;  // once built; none after finishing

  // Builds the stack of a file: access "r" or "w" and the credentials level
  // (required for reading, signing key for writing).
  void Start_t(CExceptionContext &ec, const char *strFileName, const char *strAccess, INDEX iCredentials);

  STREAMIMP_OVERRIDES

private:
  // The top, or null after failing with "Stream stack wasn't properly initialized.".
  CStream *Top_t(CExceptionContext &ec);
};
