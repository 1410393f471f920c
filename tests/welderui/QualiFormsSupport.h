#pragma once
// The qualification editor with every form it hosts, opened by name as the
// welder commands open it, for the tests of the scope tables, the page
// selector and the exam lists: the host with a welder and a qualification,
// the sub-forms of a kind, and a click into a cell of a grid.

#include <memory>
#include <vector>

#include "QualiEditorSupport.h"
#include "framework/DateUtils.h"
#include "lang/LanguageData.h"

namespace welderuitest {

class QualiFormsTest : public WelderUITest {
 protected:
  static void SetUpTestSuite() {
    WelderUITest::SetUpTestSuite();
    morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  }
  void SetUp() override {
    WelderUITest::SetUp();
    morv::SetTodayForTests(QDate(2026, 6, 15));
    morv::registerQualiEditorIn(FObjects);
  }
  void TearDown() override {
    FHost.reset();
    morv::SetTodayForTests(QDate());
    WelderUITest::TearDown();
  }
  // The host made by name with the welder and the qualification, shown.
  morv::TffQualiMainMain* Open(morv::TWelder* AWelder, morv::TWeldQuali* AQuali) {
    FHost.reset();
    FHost.reset(FEnv->CreateObj<morv::TffQualiMainMain>(morv::welderforms::kQualiMain));
    EXPECT_NE(FHost, nullptr);
    if (!FHost) return nullptr;
    FHost->SetWelder(AWelder);
    FHost->SetQuali(AQuali);
    FHost->resize(1400, 900);
    FHost->show();
    QApplication::processEvents();
    return FHost.get();
  }
  morv::TffQualiMainBase* Form() const {
    return FHost ? dynamic_cast<morv::TffQualiMainBase*>(FHost->NormForm()) : nullptr;
  }
  morv::TWeldQuali* Copy() const { return FHost ? FHost->GetQuali() : nullptr; }
  // The sub-forms of the kind T, in the order they were made.
  template <class T>
  std::vector<T*> SubFormsOf() const {
    std::vector<T*> forms;
    if (morv::TffQualiMainBase* f = Form())
      for (QWidget* w : f->SubForms())
        if (auto* t = dynamic_cast<T*>(w)) forms.push_back(t);
    return forms;
  }
  // The sub-form of the kind T that shows AData; none.
  template <class T>
  T* SubFormFor(const morv::TBaseData* AData) const {
    for (T* t : SubFormsOf<T>())
      if (t->GetData() == AData) return t;
    return nullptr;
  }
  // An ASME/AWS qualification with ACount processes.
  morv::TWeldQuali* UsQuali(morv::TWelder* AWelder, const QString& ANorm, const QString& AEA, const QString& AType,
                            int ACount) {
    morv::TWeldQuali* q = AddQuali(AWelder, ANorm, AEA, AType);
    morv::TWeldQualiProcessList* processes = q->GetProcesses();
    while (processes->Count() < ACount)
      processes->Add(morv::TListServices::CreateNode(QStringLiteral("WeldQualiProcess"), processes->MaItem()));
    return q;
  }
  // Clicks the grid's viewport at APos (made visible first).
  static void ClickAt(morv::TmyVTree* ATree, QPoint APos) {
    QTest::mouseClick(ATree->viewport(), Qt::LeftButton, Qt::NoModifier, APos);
    QApplication::processEvents();
  }
  static void DoubleClickAt(morv::TmyVTree* ATree, QPoint APos) {
    QTest::mouseDClick(ATree->viewport(), Qt::LeftButton, Qt::NoModifier, APos);
    QApplication::processEvents();
  }

  std::unique_ptr<morv::TffQualiMainMain> FHost;
};

}  // namespace welderuitest
