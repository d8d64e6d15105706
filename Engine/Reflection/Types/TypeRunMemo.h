#pragma once
// An answer about a type kept while the same type is asked again: loops over
// the objects of a file meet long runs of one type, and questions such as
// "is it a resource" walk the base chain each time.
//
//   CTypeRunMemo<BOOL> trmResource;
//   for (...) if (trmResource.Get(pdt, resIsResourceType)) ...
//
// Only for the length of one loop: a type freed meanwhile could leave its
// address to another.

class CDataType;

template<class T> class CTypeRunMemo {
public:
  template<class FAsk> T Get(CDataType *pdt, FAsk Ask) {
    if (!trm_bAsked || pdt != trm_pdtLast) {
      trm_tAnswer = Ask(pdt);
      trm_pdtLast = pdt;
      trm_bAsked = true;
    }
    return trm_tAnswer;
  }

private:
  CDataType *trm_pdtLast = nullptr;
  T trm_tAnswer{};
  bool trm_bAsked = false;
};
