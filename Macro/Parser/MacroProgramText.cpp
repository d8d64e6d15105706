// Parsing a whole program text: function definitions and the comments,
// blank lines and unparsable lines between them.

#include "Macro/Parser/MacroProgramText.h"
#include "Macro/Parser/MacroParser.h"
#include "Macro/Program/MacroProgram.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

// A line outside any definition: kept verbatim as an error entry.
static CMacroFunctionError *ReadUnparsableLine(CExceptionContext &ec) {
  CExceptionContext ecLine(&ec);
  macReportError(ecLine, "Function definition expected.", macCurrentLine());
  CMacroFunctionError *pmfe = memNewTypedObject<CMacroFunctionError>(mdTypeOf<CMacroFunctionError>());
  if (CMacroException *pmex = macGetMacroException(ecLine)) {
    pmfe->ms_iMacroError = pmex->GetErrorIndex();
    pmfe->ms_strRestOfLine = macTrimmedText(CString(pmex->GetText()));
  }
  ecLine.ClearException();
  macSkipLineEndOrComment(ec);
  return pmfe;
}

BOOL macParseProgramText(CMacroProgram *pmp, const char *strText) {
  if (pmp == nullptr) return FALSE;
  if (!macSetCurrentProgram(pmp)) return FALSE;
  if (strText == nullptr) strText = "";
  CMacroSource &msrc = pmp->mp_msProgramSource;
  msrc.Reset();
  msrc.msrc_strSource = strText;
  pmp->DeleteFunctions();
  const INDEX ctErrorsBefore = macGetErrorCount();
  // The scanner reads the program's own copy of the text.
  macBeginScanner(msrc.msrc_strSource.ConstData(), msrc.msrc_strSource.Length(), "");

  CExceptionContext ec;
  CMacroToken *ptok = macNextToken(ec);
  while (ptok != nullptr && ptok->mtk_iKind != TID_END) {
    CMacroFunction *pmf = nullptr;
    switch (ptok->mtk_iKind) {
      case MKW_MACRO: {
        pmf = memNewTypedObject<CMacroFunction>(mdTypeOf<CMacroFunction>());
        pmf->Parse(ec);
        break;
      }
      case TID_LINE_END: {
        pmf = memNewTypedObject<CMacroFunctionNewLine>(mdTypeOf<CMacroFunctionNewLine>());
        macNextToken(ec);
        break;
      }
      case TID_COMMENT: {
        CMacroFunctionComment *pmfc = memNewTypedObject<CMacroFunctionComment>(mdTypeOf<CMacroFunctionComment>());
        pmfc->mf_strCommentText = CString("//") + ptok->mtk_strText;
        pmf = pmfc;
        macNextToken(ec);
        break;
      }
      default: pmf = ReadUnparsableLine(ec); break;
    }
    pmp->mp_cmfFunctions.Add(pmf);
    if (ec.HasException()) break;
    ptok = macCurrentToken(ec);
  }
  if (ec.HasException()) {
    // Only the lexer fails here (reading past the end of the text).
    conError("%1\n", ec.GetText());
    ec.ClearException();
  }
  pmp->mp_bHasErrors = macGetErrorCount() > ctErrorsBefore;
  macEndScanner();
  macSetCurrentProgram(nullptr);
  return TRUE;
}
