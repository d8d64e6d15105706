#pragma once
// The mods the content folder offers: each ".mod" file of "Content/" names
// one, and "Content/<name>.xml" describes it for the mods screen.
//
//   <?xml version="1.0"?>
//   <MOD>
//     <NAME>Display name</NAME> <IMAGE>Content/Foo/Picture.tex</IMAGE>
//     <DESC>What it is</DESC> <AUTHOR>Who</AUTHOR> <VERSION>1.0</VERSION>
//   </MOD>
//
// The elements come in that order; a missing one reads as empty.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CExceptionContext;

struct SModDescription {
  CString md_strDisplayName;
  // The ".mod" file's base name: what the restart passes with "+mod".
  CString md_strModName;
  CString md_strImage;
  CString md_strDescription;
  CString md_strAuthor;
  CString md_strVersion;
};

// The text with "&lt;", "&gt;", "&quot;" and "&apos;" replaced, then
// "&amp;" (last, so "&amp;lt;" stays the text "&lt;").
CString menDecodeModEntities(const CString &strText);
// Fills the description's texts (not its mod name) from the file's text;
// on a text out of the format the exception is left pending (the name is
// for the message) and the description keeps what was read before.
void menParseModDescription_t(CExceptionContext &ec, const char *strText, const char *strFile, SModDescription &md);
// The same from the file.
void menReadModDescription_t(CExceptionContext &ec, const char *strFile, SModDescription &md);
// The base names of the "*.mod" files of "Content/" that are safe module
// names, in the listing's order.
void ListModNames(CStaticStackArray<CString> &astrNames);
// One description for each listed mod whose "Content/<name>.xml" exists;
// a description that cannot be read is logged ("%1\n", error) and left out.
void ReadModList(CStaticStackArray<SModDescription> &amd);
