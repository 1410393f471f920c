/*
 * Enters the editor's form classes in a registry, each under a fixed name. registerQualiEditor
 * passes the process-wide registry to registerQualiEditorIn, which goes through the classes one by
 * one with RqeAdd. Some classes stand there under two names, so a class alone doesn't tell which
 * entry it was made from.
 */
#include "welderui/editor/RegisterQualiEditor.h"

#include "framework/Environment.h"
#include "welderui/WelderForms.h"
#include "welderui/editor/ExamALookupTree.h"
#include "welderui/editor/ExamTrees.h"
#include "welderui/editor/PropsSelector.h"
#include "welderui/editor/QualiEditorNames.h"
#include "welderui/editor/QualiMainForms.h"
#include "welderui/editor/QualiMainMain.h"
#include "welderui/editor/QualiNewDlg.h"
#include "welderui/editor/QualiTree.h"
#include "welderui/editor/ScopeTree.h"
#include "welderui/editor/TestCenterTree.h"

namespace morv {

namespace {

template <class T>
void RqeAdd(TqorEnvObjects& AObjects, const QString& AName) {
  // A name that is already there keeps its entry. Registering twice therefore changes nothing, and
  // an entry made earlier under one of these names stays in force.
  if (!AObjects.Contains(AName)) AObjects.Add(AName, EnvClass<T>(), false);
}

}  // namespace

void registerQualiEditor() { registerQualiEditorIn(EnvObjects()); }

void registerQualiEditorIn(TqorEnvObjects& AObjects) {
  RqeAdd<TffQualiMainMain>(AObjects, welderforms::kQualiMain);
  RqeAdd<TffQualiMainISO>(AObjects, qualiforms::kMainISO);
  RqeAdd<TffQualiMainASME>(AObjects, qualiforms::kMainASME);
  RqeAdd<TffQualiMain_X>(AObjects, qualiforms::kMainX);
  RqeAdd<TffWeldersQualiNewDlg>(AObjects, welderforms::kQualiNewDlg);
  RqeAdd<TffQualiTree>(AObjects, qualiforms::kQualiTree);
  RqeAdd<TffTestCenterTree>(AObjects, qualiforms::kTestCenterTree);
  // The same class as the line above under a second name, which makes a separate entry;
  // TffScopeTree is entered twice in the same way.
  RqeAdd<TffTestCenterTree>(AObjects, qualiforms::kWPQRTestCenterTree);
  RqeAdd<TffSketchDimension>(AObjects, qualiforms::kSketchDimension);
  RqeAdd<TffScopeTree>(AObjects, qualiforms::kScopeTree);
  RqeAdd<TffScopeTree>(AObjects, qualiforms::kProcessScopeTree);
  RqeAdd<TffQualiBaseMaterialsTree>(AObjects, qualiforms::kBaseMaterialTree);
  RqeAdd<TffQualiPropsSelector>(AObjects, qualiforms::kPropsSelector);
  RqeAdd<TffWelderQualiExamETree>(AObjects, qualiforms::kExamETree);
  RqeAdd<TffWelderQualiExamATree>(AObjects, qualiforms::kExamATree);
  RqeAdd<TffDefaultExamTree>(AObjects, qualiforms::kDefaultExamTree);
  RqeAdd<TffWelderQualiExamALookupTree>(AObjects, qualiforms::kExamALookupTree);
}

}  // namespace morv
