// Property pages and their parameter controllers: binding one object or a
// selection, commits into every bound value, labels, and what a page leaves
// behind.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "data/catalogue/Matrix.h"
#include "data/node/BaseItem.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "lang/LanguageData.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"
#include "views/props/PropsBase.h"

using namespace morv;

namespace {

// A value under AParent holding AText.
TValueData* Val(TBaseData* AParent, const QString& AName, const QString& AText) {
  auto* v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetSilent(AText);
  return v;
}

// Three qualifications under one register; the first two carry "Thickness".
struct Register {
  std::unique_ptr<TBaseData> root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Register"));
  TBaseItem* items[3] = {new TBaseItem(root.get(), QStringLiteral("Quali")),
                         new TBaseItem(root.get(), QStringLiteral("Quali")),
                         new TBaseItem(root.get(), QStringLiteral("Quali"))};
  TSelectionList selection{nullptr};
  Register() {
    Val(items[0], QStringLiteral("Thickness"), QStringLiteral("5"));
    Val(items[1], QStringLiteral("Thickness"), QStringLiteral("5"));
  }
  TValueData* Thickness(int AIndex) const { return items[AIndex]->ValueD(QStringLiteral("Thickness")); }
  int Observers() const {
    int n = 0;
    for (int i = 0; i < 2; ++i) n += Thickness(i)->ObserverCount();
    return n;
  }
};

}  // namespace

TEST(PropsPages, ASelectionShowsNilUnlessExactlyOneValueAndACommitWritesThemAll) {
  Register reg;
  TMorvEditS edit;
  TMorvParamsControlling controls;
  QStringList updates;
  controls.AddPC(QStringLiteral("Thickness"), &edit)
      ->SetOnParamUpdate([&](TValueData*, const QString& AText) { updates << AText; });
  for (TBaseItem* item : reg.items) reg.selection.Add(item);
  controls.UpdateDatas(&reg.selection);
  EXPECT_EQ(edit.text(), QString());                                             // "5", "5", none: nil
  EXPECT_EQ(updates, QStringList({QStringLiteral("5"), NilText(), NilText()}));  // one per selected item
  EXPECT_EQ(reg.Observers(), 1);  // only the first value is observed

  edit.setText(QStringLiteral("7"));
  edit.setModified(true);
  edit.DoOnValue();
  EXPECT_EQ(reg.Thickness(0)->GetValue(), QStringLiteral("7"));
  EXPECT_EQ(reg.Thickness(1)->GetValue(), QStringLiteral("7"));
  EXPECT_EQ(reg.items[2]->ValueD(QStringLiteral("Thickness")), nullptr);

  // only the second object carries it: its value shows and follows changes
  reg.selection.Clear();
  reg.selection.Add(reg.items[2]);
  reg.selection.Add(reg.items[1]);
  controls.UpdateDatas(&reg.selection);
  EXPECT_EQ(edit.text(), QStringLiteral("7"));
  reg.Thickness(1)->SetValue(QStringLiteral("8"));
  EXPECT_EQ(edit.text(), QStringLiteral("8"));
  EXPECT_EQ(reg.Observers(), 1);
}

TEST(PropsPages, NothingToBindClearsAndDisablesTheEditorsUntilTheNextObject) {
  Register reg;
  TMorvEditS edit;
  TMorvCheckBox check;
  TMorvParamsControlling controls;
  controls.AddPC(QStringLiteral("Thickness"), &edit);
  controls.AddPC(QStringLiteral("Thickness"), &check);
  controls.UpdateData(reg.items[0]);
  EXPECT_EQ(edit.text(), QStringLiteral("5"));

  reg.selection.Clear();
  controls.UpdateDatas(&reg.selection);  // the selection was emptied
  EXPECT_EQ(edit.text(), QString());
  EXPECT_FALSE(edit.isEnabled());
  EXPECT_EQ(check.checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(reg.Observers(), 0);
  edit.setText(QStringLiteral("9"));
  edit.setModified(true);
  edit.DoOnValue();  // writes nowhere
  EXPECT_EQ(reg.Thickness(0)->GetValue(), QStringLiteral("5"));

  controls.UpdateData(nullptr);
  EXPECT_FALSE(edit.isEnabled());
  controls.UpdateData(reg.items[1]);
  EXPECT_TRUE(edit.isEnabled());
  EXPECT_TRUE(check.isEnabled());

  // an editor the page disabled itself stays disabled
  edit.setEnabled(false);
  controls.UpdateData(nullptr);
  controls.UpdateData(reg.items[1]);
  EXPECT_FALSE(edit.isEnabled());
}

// The focused row can change while the editor keeps the focus (a click on
// a tab bar takes none): what was typed belongs to the row shown before.
TEST(PropsPages, TextTypedBeforeTheEditorIsBoundElsewhereGoesToTheObjectShownBefore) {
  Register reg;
  Val(reg.items[0], QStringLiteral("Remark"), QStringLiteral("old"));
  Val(reg.items[1], QStringLiteral("Remark"), QStringLiteral("other"));
  TMorvEditS line;
  TMorvMemo memo;
  TMorvParamsControlling controls;
  controls.AddPC(QStringLiteral("Thickness"), &line);
  controls.AddPC(QStringLiteral("Remark"), &memo);
  controls.UpdateData(reg.items[0]);
  QTest::keyClicks(&line, QStringLiteral("0"));  // "5" + "0"
  memo.moveCursor(QTextCursor::End);
  QTest::keyClicks(&memo, QStringLiteral(" and new"));
  controls.UpdateData(reg.items[1]);
  EXPECT_EQ(reg.Thickness(0)->GetValue(), QStringLiteral("50"));
  EXPECT_EQ(reg.items[0]->ValueD(QStringLiteral("Remark"))->GetValue(), QStringLiteral("old and new"));
  EXPECT_EQ(reg.Thickness(1)->GetValue(), QStringLiteral("5"));
  EXPECT_EQ(reg.items[1]->ValueD(QStringLiteral("Remark"))->GetValue(), QStringLiteral("other"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("other"));
  // nothing typed: binding again writes nothing
  reg.items[1]->SetModified(false);
  controls.UpdateData(reg.items[0]);
  EXPECT_FALSE(reg.items[1]->GetModified());
}

TEST(PropsPages, PureValueOrDisplayTextAndWhereItComesFrom) {
  Register reg;
  TMorvEditS pure;
  pure.SetWantPureValue(true);
  TMorvLabelS shown;
  TMorvParamsControlling controls;
  controls.AddPC(QStringLiteral("Thickness"), &pure);
  controls.AddPC(QStringLiteral("Missing/Path"), &shown);
  shown.setText(QStringLiteral("before"));
  controls.UpdateData(reg.items[0]);
  EXPECT_EQ(pure.text(), QStringLiteral("5"));
  EXPECT_EQ(shown.text(), QString());  // a path that does not resolve shows nil
  reg.Thickness(0)->SetValue(QStringLiteral("6"));
  EXPECT_EQ(pure.text(), QStringLiteral("6"));
}

TEST(PropsPages, TheCaptionHandlerWinsOrFallsBackToTheCatalogueCaption) {
  Register reg;
  TMatrixItem entry(nullptr);
  entry.SetS(QStringLiteral("EN-Tree"), QStringLiteral("Wall thickness"));
  reg.Thickness(0)->SetMaItem(&entry);
  struct Case {
    const char* handlerCaption;
    const char* expected;
  };
  const Case cases[] = {{"Thickness t (mm)", "Thickness t (mm)"}, {"", "Wall thickness"}};
  for (const Case& c : cases) {
    TMorvCheckBox check;
    check.setText(QStringLiteral("design"));
    TMorvParamsControlling controls;
    controls.AddPC(QStringLiteral("Thickness"), &check)->SetOnGetCaption([&](TValueData*, QString& ACaption) {
      ACaption = QString::fromLatin1(c.handlerCaption);
    });
    controls.UpdateData(reg.items[0]);
    EXPECT_EQ(check.text(), QString::fromLatin1(c.expected));
  }
  // a language change re-captions bound editors and leaves unbound ones
  TMorvCheckBox bound;
  TMorvCheckBox unbound;
  unbound.setText(QStringLiteral("kept"));
  TMorvParamsControlling controls;
  controls.AddPC(QStringLiteral("Thickness"), &bound);
  controls.AddPC(QStringLiteral("Nothing"), &unbound);
  controls.UpdateData(reg.items[0]);
  bound.setText(QString());
  controls.InitLang();
  EXPECT_EQ(bound.text(), QStringLiteral("Wall thickness"));
  EXPECT_EQ(unbound.text(), QStringLiteral("kept"));
  reg.Thickness(0)->SetMaItem(nullptr);
}

TEST(PropsPages, AdditionalPageRebindsAllEditorsButNotTheDocumentItCommits) {
  auto root = std::make_unique<TBaseData>(nullptr, QStringLiteral("AdditionalPage"));
  TValueData* text = Val(root.get(), QStringLiteral("Text"), QStringLiteral("Preheat to 150 °C"));
  TValueData* newPage = Val(root.get(), QStringLiteral("NewPage"), QStringLiteral("False"));
  Val(root.get(), QStringLiteral("PrintPage"), QStringLiteral("True"));
  {
    TffAdditionalPageBase page;
    page.SetData(root.get());
    page.AfterSetData();
    EXPECT_EQ(page.WPR()->toPlainText(), QStringLiteral("Preheat to 150 °C"));
    EXPECT_EQ(page.cbPrintPage()->checkState(), Qt::Checked);
    EXPECT_EQ(page.cbNewPage()->checkState(), Qt::Unchecked);

    QSignalSpy loads(page.WPR(), &TmyWPR::OnAfterLoadString);
    newPage->SetValue(QStringLiteral("True"));  // from other code
    EXPECT_EQ(page.cbNewPage()->checkState(), Qt::Checked);
    EXPECT_GE(loads.count(), 1);  // the stored text was loaded again

    loads.clear();
    QTextCursor cursor(page.WPR()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(", hold 2 h"));
    page.WPR()->DoOnValue();
    EXPECT_TRUE(text->GetValue().startsWith(QStringLiteral("{\\rtf")));
    EXPECT_EQ(loads.count(), 0);  // the re-binding met the reload guard
    EXPECT_EQ(page.WPR()->toPlainText(), QStringLiteral("Preheat to 150 °C, hold 2 h"));

    page.cbPrintPage()->click();
    EXPECT_EQ(root->ValueD(QStringLiteral("PrintPage"))->GetValue(), QStringLiteral("False"));
    EXPECT_GT(text->ObserverCount(), 0);
  }
  // the page is gone: no observer of it stays on any value
  for (const char* name : {"Text", "NewPage", "PrintPage"})
    EXPECT_EQ(root->ValueD(QString::fromLatin1(name))->ObserverCount(), 0) << name;
  EXPECT_EQ(root->ObserverCount(), 0);
}

TEST(PropsPages, ControllersLeaveNoObserverAndTheEditorNoHandler) {
  Register reg;
  TMorvEditS edit;
  {
    TffPropsBase page;
    page.ParamControlling()->AddPC(QStringLiteral("Thickness"), &edit);
    page.SetData(reg.items[0]);
    page.AfterSetData();
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    EXPECT_EQ(reg.Thickness(0)->ObserverCount(), 1);
  }
  EXPECT_EQ(reg.Observers(), 0);
  EXPECT_FALSE(edit.GetOnValue());
  // and a value that dies first leaves the controller nothing to write
  TMorvParamsControlling controls;
  controls.AddPC(QStringLiteral("Thickness"), &edit);
  controls.UpdateData(reg.items[1]);
  reg.root.reset();
  edit.setText(QStringLiteral("3"));
  edit.setModified(true);
  edit.DoOnValue();
  EXPECT_TRUE(controls.Items(0)->Params().empty());
}

TEST(PropsPages, NoticePageIsPlainTextAndOpensOnlyWhatTheShellAllows) {
  TffNoticeBase page;
  EXPECT_TRUE(page.RichEdit()->PlainText());
  EXPECT_EQ(page.RichEdit()->toPlainText(), QString());
  EXPECT_FALSE(page.RichEditLinkClick(QStringLiteral("https://user:secret@example.org")));
  EXPECT_FALSE(page.LastOpenError().isEmpty());
}

TEST(PropsPages, PageTextsComeFromTheLanguageTable) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  {
    TffAdditionalPageBase page;
    EXPECT_EQ(page.cbPrintPage()->text(), QStringLiteral("Seite drucken"));
    EXPECT_EQ(page.cbNewPage()->text(), QStringLiteral("Neue Seite"));
  }
  auto scripted = std::make_shared<TScriptedDialogService>();
  auto old = SetDialogService(scripted);
  TffNoticeBase notice;
  scripted->QueueBoxAnswer(mrNo);
  EXPECT_FALSE(notice.RichEditLinkClick(QStringLiteral("file:///tmp/Bericht.pdf")));
  ASSERT_EQ(scripted->Boxes.size(), 1);
  EXPECT_EQ(scripted->Boxes[0].Text, QStringLiteral("Die lokale Datei \"/tmp/Bericht.pdf\" öffnen?"));
  EXPECT_TRUE(notice.LastOpenError().isEmpty());  // declined, not failed
  SetDialogService(old);
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

TEST(PropsPages, ACommittedFloatShowsAsTheDataRendersItAndAnAmbiguousOneIsRefused) {
  const QLocale old;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto scripted = std::make_shared<TScriptedDialogService>();
  auto oldService = SetDialogService(scripted);
  TBaseData doc(nullptr, QStringLiteral("Pass"));
  auto* speed =
      new TValueData(&doc, QStringLiteral("Speed"), QStringLiteral("cm/min"), TValueTypeEnum::vtFloat);
  doc.AddToValueList(speed);
  TMorvEditS shown;
  TMorvEditS pure;
  pure.SetWantPureValue(true);
  TMorvParamsControlling controls;
  controls.AddPC(QStringLiteral("Speed"), &shown);
  controls.AddPC(QStringLiteral("Speed"), &pure);
  controls.UpdateData(&doc);
  shown.setText(QStringLiteral("12"));
  shown.setModified(true);
  shown.DoOnValue();
  EXPECT_EQ(speed->GetValue(), QStringLiteral("12"));
  EXPECT_TRUE(shown.text().contains(QStringLiteral("cm/min"))) << shown.text().toStdString();
  EXPECT_EQ(pure.text(), QStringLiteral("12"));

  pure.setText(QStringLiteral("12.5"));  // a dot after a digit in German
  pure.setModified(true);
  pure.DoOnValue();
  EXPECT_EQ(speed->GetValue(), QStringLiteral("12"));
  EXPECT_EQ(pure.text(), QStringLiteral("12"));
  ASSERT_EQ(scripted->Boxes.size(), 1);
  EXPECT_EQ(scripted->Boxes[0].DlgType, mtError);
  SetDialogService(oldService);
  QLocale::setDefault(old);
}

TEST(PropsPages, EditorsOfAnyKindBindAndOneDestroyedFirstIsLeftAlone) {
  // an editor that is no widget
  struct TFakeEdit : IMorvCtrl {
    QString shown;
    TMorvOnValueEvent handler;
    QString GetValueS() override { return shown; }
    void SetValueS(const QString& Value) override { shown = Value; }
    TMorvOnValueEvent GetOnValue() const override { return handler; }
    void SetOnValue(TMorvOnValueEvent Value) override { handler = std::move(Value); }
    bool GetWantPureValue() const override { return true; }
    void SetWantPureValue(bool) override {}
    void DoOnValue() override {
      if (handler) handler(this, shown);
    }
  } fake;
  Register reg;
  TMorvParamsControlling controls;
  controls.AddPC(QStringLiteral("Thickness"), &fake);
  auto* edit = new TMorvEditS;
  controls.AddPC(QStringLiteral("Thickness"), edit);
  controls.UpdateData(reg.items[0]);
  EXPECT_EQ(fake.shown, QStringLiteral("5"));
  fake.shown = QStringLiteral("6");
  fake.DoOnValue();
  EXPECT_EQ(reg.Thickness(0)->GetValue(), QStringLiteral("6"));
  delete edit;
  EXPECT_EQ(controls.Items(1)->Edit(), nullptr);
  reg.Thickness(0)->SetValue(QStringLiteral("7"));  // reaches the living editor only
  EXPECT_EQ(fake.shown, QStringLiteral("7"));
  controls.UpdateData(reg.items[1]);
}
