#pragma once
// An argument value: one typed value of a shader's arguments (a flag, a
// number, a colour, a texture, a UV-map name ...) with the operations the
// framework needs without knowing its kind: compare, copy, clone and fold
// into a CRC. Modifiers produce values of the same kinds, so an override can
// be copied onto the argument member of the same kind and display name.
//
//   CShaderArgValCOLOR savA(0xFF00FF00), savB(0xFF00FF00);
//   savA.IsEqual(savB);                  // TRUE
//   ULONG ulCRC = 0xFFFFFFFF;
//   savA.UpdateCRC(ulCRC);               // folds the colour

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"

class CShaderArgumentValue : public CObject {
public:
  // A number given at construction and never reused; the CRC folds it where
  // a value is hashed by identity, since an address is neither stable nor
  // 32 bits.
  ULONG sav_ulSerial;

  CShaderArgumentValue();
  // A copy is another object: it gets a serial of its own.
  CShaderArgumentValue(const CShaderArgumentValue &other);
  CShaderArgumentValue &operator=(const CShaderArgumentValue &) { return *this; }
  ~CShaderArgumentValue() override = default;

  CDataType *mdGetDataType(void) const override = 0;
  // Values of another kind are never equal.
  virtual BOOL IsEqual(const CShaderArgumentValue &savOther) const;
  // Takes the other's value; a value of another kind is ignored.
  virtual void CopyFrom(const CShaderArgumentValue &savOther) = 0;
  // A new value of the same kind, charged to the kind's data type.
  virtual CShaderArgumentValue *Clone(void) const = 0;
  // Folds the value into a running CRC-32; the base folds the serial, so two
  // objects never hash alike unless their kind says otherwise.
  virtual void UpdateCRC(ULONG &ulCRC) const;
};

// Folds a 32-bit quantity into a running CRC-32 (reflected, polynomial
// 0xEDB88320), most significant byte first.
void shaFoldCRC(ULONG &ulCRC, ULONG ulValue);
// The next per-object serial of argument values and modifiers (thread-safe).
ULONG shaNewObjectSerial(void);
