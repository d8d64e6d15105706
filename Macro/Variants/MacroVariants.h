#pragma once
// Macro variants: the literal arguments of calls and actions (numbers,
// strings, TRUE/FALSE, NULL, This, a variable's name, or the "?"
// placeholder, which is the base class itself). Each turns into an engine
// variant when the call is made and writes itself back without markers.

#include "Macro/Program/MacroExpression.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CVariant;

class CMacroVariant : public CMacroExpression {
public:
  CDataType *mdGetDataType(void) const override;
  // Writes "?".
  void WriteText(CMacroSource &msrc) override;
  // The placeholder has no display name of its own.
  CString mdGetName(void) override;
  // The argument's value; void for the placeholder.
  virtual void Evaluate(CVariant &vnt);
};

class CMacroVariantBOOL : public CMacroVariant {
public:
  BOOL mv_bValue = FALSE;

  CMacroVariantBOOL() = default;
  explicit CMacroVariantBOOL(BOOL bValue) : mv_bValue(bValue) {}
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
  void Evaluate(CVariant &vnt) override;
};

class CMacroVariantInteger : public CMacroVariant {
public:
  INDEX mv_iValue = 0;

  CMacroVariantInteger() = default;
  explicit CMacroVariantInteger(INDEX iValue) : mv_iValue(iValue) {}
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
  void Evaluate(CVariant &vnt) override;
};

class CMacroVariantFloat : public CMacroVariant {
public:
  FLOAT mv_fValue = 0.0f;

  CMacroVariantFloat() = default;
  explicit CMacroVariantFloat(FLOAT fValue) : mv_fValue(fValue) {}
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
  void Evaluate(CVariant &vnt) override;
};

class CMacroVariantString : public CMacroVariant {
public:
  CString mv_strValue;

  CMacroVariantString() = default;
  explicit CMacroVariantString(const char *strValue) : mv_strValue(strValue) {}
  CDataType *mdGetDataType(void) const override;
  // Quoted, with backslash, double quote and line break escaped so that
  // the text reads back as the same string.
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
  void Evaluate(CVariant &vnt) override;
};

class CMacroVariantNull : public CMacroVariant {
public:
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
  void Evaluate(CVariant &vnt) override;
};

class CMacroVariantThis : public CMacroVariant {
public:
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
  void Evaluate(CVariant &vnt) override;
};

class CMacroVariantVar : public CMacroVariant {
public:
  CString mv_strVarName;

  CMacroVariantVar() = default;
  explicit CMacroVariantVar(const char *strVarName) : mv_strVarName(strVarName) {}
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
  void Evaluate(CVariant &vnt) override;
};

// The arguments of a call or an action: owned.
typedef CDynamicContainer<CMacroVariant, true> CMacroVariantList;

// Writes the arguments separated by ",", each inside a string marker.
void macWriteArguments(CMacroSource &msrc, CMacroVariantList &cmvArguments);
