#pragma once
// TffWelderZeugnis ("ffWelderZeugnis"): the preview of the certificate of
// one ISO/EN qualification (ISO 9606-1 to -6, EN 287-1, ISO 14732, EN 1418)
// of a welder or welding operator, in one or two print languages.
//
// The template "WelderZertificate_EN" holds the page header and footer
// (blocks with the ids "PageHeader" and "PageFooter") and the body. Prepare
// builds the test-piece and range table row by row from the qualification's
// first scope and first process, removes the parts that do not apply (the
// type-of-test table for operators, the qualification-basis table for
// welders, the functional-knowledge row outside ISO 14732) and answers every
// field itself (AnswerField). A comment table that came out empty goes with
// the paragraph after it.

#include <QString>

#include "print/preview/PrintBase.h"
#include "welderui/WelderForms.h"

namespace morv {

class TBaseData;
class TWelder;
class TWeldQuali;
struct TMergeInsertContents;

class TffWelderZeugnis : public TffPrintBase, public IWelderCertificatePrint {
  Q_OBJECT
 public:
  explicit TffWelderZeugnis(QWidget* AParent = nullptr);

  // IWelderCertificatePrint
  void SetWelder(TWelder* AWelder) override { Welder = AWelder; }
  // Stores the qualification; nothing else.
  void SetQuali(TWeldQuali* AQuali) override { FQuali = AQuali; }
  // The language texts of the form, Arial 8 pt, then the base's sequence.
  // Throws EPrintError without a qualification or template.
  void Prepare() override;
  int ShowModal() override;

  void InitLang() override;
  void LoadBody() override;
  void SettingsLoadPageDefaults() override;
  void PrepareBody() override;
  void PrepareAfterAll() override;
  // "headPage" and "headPageOf" in the first print language (the printout's
  // language, not the screen's); the others as the base answers them.
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  // The steps of PrepareBody.
  void FillTestRange();
  void PrepareZertificate();
  // The answer to one field of the template.
  void AnswerField(const QString& AFieldName, TMergeInsertContents& AContents);
  // The calculated remarks as XHTML, joined by line breaks.
  QString GetRemarksQualiCalc() const;

  TWeldQuali* Quali() const { return FQuali; }
  // The welder whose values the head prints (not owned).
  TWelder* Welder = nullptr;

 private:
  QString StoredText(const TBaseData* AData, const QString& AName) const;
  QString PrintTexte(const TBaseData* AData, const QString& AName) const;
  // The field "RY_D1" .. "RM_F4" of the renewal table: date, name or
  // function of the logged validity extensions ("RY") or six-month
  // confirmations ("RM"), the latest four of each in their order.
  QString RenewalField(const QString& AUpperName) const;
  void ReformatTables();

  TWeldQuali* FQuali = nullptr;
  TParagraph TableComment2;
};

}  // namespace morv
