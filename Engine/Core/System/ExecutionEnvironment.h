#pragma once
// Execution environments: context objects (graphics leasing, rendering,
// output-once and the like) that code finds through the calling thread's
// current environment set instead of through globals, so that work handed to
// another thread can take its creator's context along.
//
// Every thread has its own stack of sets, made on its first use with one
// empty base set at the bottom; the top is the thread's current set.
//
//   CExecutionEnvironmentSet *pees = CExecutionEnvironment::CopySet(nullptr);
//   CExecutionEnvironment::PushSet(pees);   // on the other thread
//   ... CExecutionEnvironment::FindInSet(CExecutionEnvironment::GetCurrentSet(), pdtLeasing) ...
//   CExecutionEnvironment::PopSet(pees);

#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Types/DataType.h"
#include <new>

class CExecutionEnvironment;
class CExecutionEnvironmentSet;

// Makes a new environment of one class.
typedef CExecutionEnvironment *(*FCreateEnvironment)(void);

// The base of every context object. Sets hold them by reference; the last
// reference deletes the object.
class CExecutionEnvironment : public CSmartObject {
public:
  // Deletes the object through its data type.
  virtual void Destroy(void);
  void OnLastReferenceReleased(void) override { Destroy(); }

  // ---- the calling thread's stack of sets

  // Made on the thread's first use, with the empty base set at the bottom;
  // kept for the life of the process.
  static CStaticStackArray<CExecutionEnvironmentSet *> &GetThreadStack(void);
  // The top set of the calling thread.
  static CExecutionEnvironmentSet *GetCurrentSet(void);
  // The bottom set of the calling thread.
  static CExecutionEnvironmentSet *GetThreadBaseEnvironment(void);
  // Pushes a set (owned by the caller) on the calling thread's stack.
  static void PushSet(CExecutionEnvironmentSet *pees);
  // Pops the set when it is the top. A set that is not on top, or the base
  // set, trips the code guard once (one site each) and nothing is popped.
  static void PopSet(CExecutionEnvironmentSet *pees);

  // ---- sets

  // A new set holding the same environments as the given set, or as the
  // calling thread's current set for null.
  static CExecutionEnvironmentSet *CopySet(CExecutionEnvironmentSet *pees);
  // The first environment of the set whose data type is exactly the given
  // one (replaced entries are moved to their successors on the way); null
  // when there is none or the set is null. A null data type trips the code
  // guard once.
  static CExecutionEnvironment *FindInSet(CExecutionEnvironmentSet *pees, CDataType *pdt);
  // Makes an environment of the named class and appends it to the set, with
  // the set pushed as the current set for the length of the call. A class the
  // set already holds, and a name that makes no environment, each trip the
  // code guard once; null then.
  static CExecutionEnvironment *AddToSet(CExecutionEnvironmentSet *pees, const char *strTypeName);
  // Removes (and lets go of) the set's environment of the named class, with
  // the set pushed as the current set; none trips the code guard once.
  static void RemoveFromSet(CExecutionEnvironmentSet *pees, const char *strTypeName);
  // Replaces the set's environment of the named class by a new one (removing
  // and adding as above, with their code guards).
  static void ReplaceInSet(CExecutionEnvironmentSet *pees, const char *strTypeName);

  // ---- environment classes by name

  // Each environment class makes itself known here: its name, its data type
  // (what mdGetDataType answers) and how one is made. A name declared again
  // takes the new entry.
  static void DeclareClass(const char *strName, CDataType *pdt, FCreateEnvironment pfCreate);
  // The data type declared under a name; null when unknown.
  static CDataType *FindClass(const char *strName);

  // One data type per class, for classes the reflection does not declare.
  // Never freed.
  template<class T> static CDataType *ClassDataType(void) {
    static CDataType *pdt = new (memAllocate(sizeof(CDataType), nullptr)) CDataType;
    return pdt;
  }
  // Declares a class whose mdGetDataType answers ClassDataType<T>().
  template<class T> static void DeclareClass(const char *strName) {
    DeclareClass(strName, ClassDataType<T>(), []() -> CExecutionEnvironment * {
      return new (ClassDataType<T>()) T;
    });
  }
};

// A list of references to environments. Made on the engine heap, so it can be
// referred to by a Handle.
class CExecutionEnvironmentSet : public CObject {
public:
  CStaticStackArray<Ptr<CExecutionEnvironment>> ees_apeeEnvironments;

  CDataType *mdGetDataType(void) const override;
  // An empty set.
  static CExecutionEnvironmentSet *Create(void);
  // Deletes the set, letting go of its environments.
  void Destroy(void);

  INDEX Count(void) const { return ees_apeeEnvironments.Count(); }
};
