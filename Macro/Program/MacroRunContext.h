#pragma once
// A list of statements run in one go under a context of their own: while
// they run, the context is the current run context (counted), so that code
// they reach can find the list it belongs to; afterwards there is none.
//
//   Ptr<CMacroRunContext> pmrc = memNewTypedObject<CMacroRunContext>(mdTypeOf<CMacroRunContext>());
//   pmrc->mrc_apmsStatements.Push(pms);
//   macRunStatementsUnderContext(pmrc);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CMacroStatement;

class CMacroRunContext : public CSmartObject {
public:
  CStaticStackArray<CMacroStatement *> mrc_apmsStatements;  // not owned; step 16

  CMacroRunContext();
  CDataType *mdGetDataType(void) const override;
  // Deleted when the last holder lets it go.
  void OnLastReferenceReleased(void) override;
};

// The context of the statements running now; null outside such a run.
CMacroRunContext *macGetCurrentRunContext(void);
// Makes the context current (taking a reference, releasing the previous
// one), executes each of its statements in order as entered, then leaves no
// current context.
void macRunStatementsUnderContext(CMacroRunContext *pmrc);
