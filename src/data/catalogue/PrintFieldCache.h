#pragma once
// A scope in which the print-field look-ups remember their answers.
//
// Finding the node of a print field below a parent walks the parent's whole
// subtree (TMatrixUtils::GetDataFromPrintField), and a printout asks for the
// same field of the same parent several times (caption, value, unit). While
// a printout merges, its data does not change, so the merge engine opens
// one scope per run: inside it each (parent, print field) pair is looked up
// once. Scopes nest; the outermost one owns the memory and forgets it when
// it ends. Nothing is remembered outside a scope.

namespace morv {

class TPrintFieldCacheScope {
 public:
  TPrintFieldCacheScope();
  ~TPrintFieldCacheScope();
  TPrintFieldCacheScope(const TPrintFieldCacheScope&) = delete;
  TPrintFieldCacheScope& operator=(const TPrintFieldCacheScope&) = delete;

 private:
  bool FOwner = false;
};

}  // namespace morv
