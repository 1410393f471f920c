#pragma once
// The names under which the qualification editor's windows and the forms
// it hosts are registered, and the two small contracts between the editor's
// forms that IffQualiMain (welderui/WelderForms.h) does not cover: which page
// the page selector asks for, and how a norm form closes the window it sits
// in. Kept apart so that the host, the norm forms, the sub-forms and their
// tests name the same things without including each other.

#include <QString>

namespace morv {

namespace qualiforms {
// the norm forms the host chooses by the qualification's norm letter
inline const QString kMainISO = QStringLiteral("ffWelderQualiMainISO");
inline const QString kMainASME = QStringLiteral("ffWelderQualiMainASME");
inline const QString kMainX = QStringLiteral("ffWelderQualiMain_X");
// the sub-forms the norm forms request
inline const QString kQualiTree = QStringLiteral("ffWelderQualiTree");
inline const QString kTestCenterTree = QStringLiteral("ffWelderQualiTestCenterTree");
inline const QString kWPQRTestCenterTree = QStringLiteral("ffWPQRTestCenterTree");
inline const QString kScopeTree = QStringLiteral("ffWelderQualiScopeTree");
inline const QString kProcessScopeTree = QStringLiteral("ffWelderQualiProcessScopeTree");
inline const QString kBaseMaterialTree = QStringLiteral("ffWelderQualiBaseMaterialTree");
inline const QString kPropsSelector = QStringLiteral("ffQualiPropsSelector");
inline const QString kExamETree = QStringLiteral("ffWelderQualiExamETree");
inline const QString kDefaultExamTree = QStringLiteral("ffDefaultExamTree");
inline const QString kExamATree = QStringLiteral("ffWelderQualiExamATree");
inline const QString kExamALookupTree = QStringLiteral("ffWelderQualiExamALookupTree");
inline const QString kSketchDimension = QStringLiteral("ffSketchDimension");
}  // namespace qualiforms

// The pages of the ASME/AWS form that the page selector can ask for.
enum TQualiPropsViewSite { qsOverview, qsTestAuthory, qsTestTypes, qsMaterials, qsQuali, qsQualiProcess };

// Implemented by the norm forms: the page selector tells its owner which
// page to show (only the ASME/AWS form acts on it).
class IQualiViewSite {
 public:
  virtual ~IQualiViewSite() = default;
  virtual void SetQualiPropsViewSite(TQualiPropsViewSite ASite) = 0;
};

}  // namespace morv
