#pragma once
// CMacroWaitLink: lets a macro thread wait for an operation that some other
// object (an entity, or another macro thread) runs. The waited-for side
// arms the link when its operation starts and notifies it when it ends;
// arming from a macro thread suspends that thread until the notification.
// Only the latest arming counts: a notification of an older one is
// harmless. Entity classes embed one per waitable operation.
//
//   CString strLabel = en_mwlAnim.Arm();   // the caller waits from now on
//   ...
//   en_mwlAnim.Notify();                    // operation over: resume it

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"

class CMacroThread;

#define MWL_UNSET_LABEL "__LInvalid"

class CMacroWaitLink {
public:
  CString mwl_strLabel = MWL_UNSET_LABEL;  // "__L<n>" while armed
  Handle<CMacroThread> mwl_hmtThread;       // the waiting thread
  INDEX mwl_iSerial = -1;                   // the thread's latent serial

  CMacroWaitLink() = default;
  // A copy is unset: the waiter belongs to the original only.
  CMacroWaitLink(const CMacroWaitLink &) {}
  CMacroWaitLink &operator=(const CMacroWaitLink &) { return *this; }
  ~CMacroWaitLink() = default;

  // Notifies the link first (the older waiter is resumed), takes a new
  // label and binds the current macro thread, which is then suspended.
  // Without a current thread (a call from a script) only the label is
  // taken. Returns the new label. Nothing on a network client.
  CString Arm(void);
  // Posts the label's script event, then resumes the bound thread when
  // this is still its latest wait. Nothing on a network client.
  void Notify(void);
  // The thread still exists and the serial is set.
  BOOL IsArmed(void) const;
  CString GetLabel(void) const { return mwl_strLabel; }
  // Forgets thread, serial and label without notifying.
  void Unset(void);
};
