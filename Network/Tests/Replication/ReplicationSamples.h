#pragma once
// A replicated test object with a member of every kind the update codes, a
// base class, an owned nested record, a fixed array and a value class; for
// the update tests and the update fuzz entry point. One unit of a program
// includes ReplicationSamplesBlock.h, which declares the types.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"

enum EReplSampleMode : SLONG { RSM_OFF = 0, RSM_ON = 1, RSM_FAR = 70000 };

class CReplSampleRecord : public CObject {
public:
  FLOAT rsr_fLevel = 0.0f;
  INDEX rsr_iCount = 0;
  CString rsr_strLabel;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CReplSampleRecord>(); }
};

class CReplSampleBase : public CObject {
public:
  INDEX rsb_iBase = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CReplSampleBase>(); }
};

class CReplSample : public CReplSampleBase {
public:
  FLOAT rs_fFloat = 0.0f;
  BOOL rs_bFlag = FALSE;
  UBYTE rs_ubByte = 0;
  UWORD rs_uwWord = 0;
  INDEX rs_iNumber = 0;
  EReplSampleMode rs_eMode = RSM_OFF;
  IDENT rs_idName;
  CReplSampleRecord *rs_prsrOwned = nullptr;
  Ptr<CResource> rs_presShared;
  CString rs_strText;
  Handle<CObject> rs_hTarget;
  CSyncedSLONG rs_ssScore;
  INDEX rs_aiPair[2] = {0, 0};
  Vector3f rs_vPosition = Vector3f(0.0f, 0.0f, 0.0f);
  INDEX rs_iLast = 0;
  INDEX rs_iLocal = 0;  // not sent

  CReplSample() = default;
  CReplSample(const CReplSample &) = delete;
  CReplSample &operator=(const CReplSample &) = delete;
  ~CReplSample() override { SetRecord(nullptr); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CReplSample>(); }

  void SetRecord(CReplSampleRecord *prsr) {
    if (rs_prsrOwned != nullptr) {
      memUncount(rs_prsrOwned, mdTypeOf<CReplSampleRecord>());
      delete rs_prsrOwned;
    }
    rs_prsrOwned = prsr;
  }
  // A sample with its own record.
  static CReplSample *New(void) {
    CReplSample *prs = new (mdTypeOf<CReplSample>()) CReplSample;
    prs->SetRecord(new (mdTypeOf<CReplSampleRecord>()) CReplSampleRecord);
    return prs;
  }
  static void Delete(CReplSample *prs) {
    if (prs == nullptr) return;
    memUncount(prs, mdTypeOf<CReplSample>());
    delete prs;
  }
};

// The member indexes of CReplSample's layout.
enum EReplSampleMember : INDEX {
  RSI_BASE, RSI_FLOAT, RSI_FLAG, RSI_BYTE, RSI_WORD, RSI_NUMBER, RSI_MODE, RSI_NAME, RSI_RECORD, RSI_SHARED,
  RSI_TEXT, RSI_TARGET, RSI_SCORE, RSI_PAIR0, RSI_PAIR1, RSI_X, RSI_Y, RSI_Z, RSI_LAST, RSI_COUNT
};

inline void netDeclareReplicationSamples(void) { rttDeclareCore("ReplicationSamples"); }
