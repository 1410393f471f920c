/*
 * Carries a base material between a document node and the edits of a picker form, with a row of
 * print boxes beside them. SetEditNode has to come before Init, because Init chooses the tab and
 * the print boxes from that node. Data2GUI fills the edits from the node, DataToEdits overwrites
 * them from a focused catalogue record, and GUI2Data writes them back. FPicked links the last two:
 * it tells GUI2Data whether a record was focused since the node was shown, and so whether the
 * designations without an edit are replaced too. With FEditOwnDataOnly set, the upper panel is
 * hidden and the node is neither read nor written.
 */
#include "catalogues/PluginDlg_GW.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "catalogues/NormEditHelper.h"
#include "catalogues/PickerValues_p.h"
#include "catalogues/PluginManager.h"
#include "catalogues/MaterialHelpers.h"
#include "framework/DialogService.h"

namespace morv {

using namespace pickers;

namespace {

// The box gets no caption here; InitLang supplies it, so that it follows the interface language.
QCheckBox* PrintBox(QWidget* AParent, QGridLayout* AGrid, int ARow, int ACol, const char* AName) {
  auto* box = new QCheckBox(AParent);
  box->setObjectName(QString::fromLatin1(AName));
  AGrid->addWidget(box, ARow, ACol);
  return box;
}

QLineEdit* Edit(QWidget* AParent, const char* AName) {
  auto* e = new QLineEdit(AParent);
  e->setObjectName(QString::fromLatin1(AName));
  return e;
}

// The material type is stored as its code ("STEEL") and shown as its text in the interface
// language, as the WPS tree shows it; the code rides along in a property of the edit.
constexpr const char* kTypeCode = "typeCode";
// The text as last shown, kept so that MaterialTypeCode can tell an untouched edit from one the
// user typed in.
constexpr const char* kTypeText = "typeText";

// A code without a translation is shown as the code itself, so the edit is empty only for an empty
// code.
void ShowMaterialType(QLineEdit* AEdit, const QString& ACode) {
  const QString text = Lingua().TextNLUV(QStringLiteral("xl_GWMatType_LU"), ACode);
  AEdit->setProperty(kTypeCode, ACode);
  AEdit->setText(text.isEmpty() ? ACode : text);
  // Read back from the edit and not taken from the local text: MaterialTypeCode compares with what
  // the edit holds, which QLineEdit may have altered.
  AEdit->setProperty(kTypeText, AEdit->text());
}

// The code of the shown text (as it was shown, whatever the language is now); a text the user
// typed over it as it is.
QString MaterialTypeCode(const QLineEdit* AEdit) {
  // Before the first ShowMaterialType the property is unset and reads as an empty text; an empty
  // edit then matches it and gives an empty code.
  return AEdit->text() == AEdit->property(kTypeText).toString() ? AEdit->property(kTypeCode).toString()
                                                                 : AEdit->text();
}

}  // namespace

// Sets the record and tree factories for this kind of catalogue, then lays out three rows. Columns
// 0, 3 and 6 hold captions or print boxes, the columns right of them the edits. The tree class has
// to stay TffPlugin_GW_Tree or derive from it, since AfterLoadOnePlugIn casts to it before
// focusing the material.
TffPluginDlg_GW::TffPluginDlg_GW(QWidget* AParent) : TffPluginMainBase(AParent) {
  setObjectName(QStringLiteral("ffPluginDlg_GW"));
  PluginTypeMat = ptmGW;
  DataClass = DataClassFor(ptmGW);
  TreeClass = [](QWidget* P) { return new TffPlugin_GW_Tree(P); };

  auto* g = new QGridLayout(pnlOben);
  g->setContentsMargins(0, 0, 0, 4);
  // row 0: material number, ISO group, designation
  cbWNR = PrintBox(pnlOben, g, 0, 0, "cbWNR");
  eWNR = Edit(pnlOben, "eWNR");
  g->addWidget(eWNR, 0, 1, 1, 2);
  cbGRISO = PrintBox(pnlOben, g, 0, 3, "cbGRISO");
  eGrISO = Edit(pnlOben, "eGrISO");
  g->addWidget(eGrISO, 0, 4, 1, 2);
  Label2 = new QLabel(pnlOben);
  Label2->setObjectName(QStringLiteral("Label2"));
  cbNorm = new QComboBox(pnlOben);
  cbNorm->setObjectName(QStringLiteral("cbNorm"));
  // Editable because GUI2Data stores the current text of the box, so a designation found in no
  // catalogue can be typed in.
  cbNorm->setEditable(true);
  cbNorm->setMinimumContentsLength(24);
  Label2->setBuddy(cbNorm);
  g->addWidget(Label2, 0, 6);
  g->addWidget(cbNorm, 0, 7, 1, 2);
  // row 1: ASME specification and grade, P-number and group, UNS number
  eSpec = LabeledEdit(pnlOben, g, 1, 0, "eSpec");
  g->addWidget(eSpec, 1, 1, 1, 2);
  cbPNo = PrintBox(pnlOben, g, 1, 3, "cbPNo");
  ePNo = Edit(pnlOben, "ePNo");
  eGrNo = Edit(pnlOben, "eGrNo");
  g->addWidget(ePNo, 1, 4);
  g->addWidget(eGrNo, 1, 5);
  cbUNSNo = PrintBox(pnlOben, g, 1, 6, "cbUNSNo");
  eUNSNo = Edit(pnlOben, "eUNSNo");
  g->addWidget(eUNSNo, 1, 7, 1, 2);
  // row 2: grade, AWS numbers, material type, copy to GW2
  eGrade = LabeledEdit(pnlOben, g, 2, 0, "eGrade");
  g->addWidget(eGrade, 2, 1, 1, 2);
  cbAWS = PrintBox(pnlOben, g, 2, 3, "cbAWS");
  eAWSNo = Edit(pnlOben, "eAWSNo");
  eAWSGrNo = Edit(pnlOben, "eAWSGrNo");
  g->addWidget(eAWSNo, 2, 4);
  g->addWidget(eAWSGrNo, 2, 5);
  eMat_Type = LabeledEdit(pnlOben, g, 2, 6, "eMat_Type");
  cbToGW2 = new QCheckBox(pnlOben);
  cbToGW2->setObjectName(QStringLiteral("cbToGW2"));
  g->addWidget(cbToGW2, 2, 8);
  // Stays hidden until SetisGW1 says that the first base material is being edited.
  cbToGW2->setVisible(false);
  // The edit columns share the spare width; the caption columns and the copy box in column 8 keep
  // their natural size.
  for (int c : {1, 2, 4, 5, 7}) g->setColumnStretch(c, 1);
  resize(1000, 620);
}

void TffPluginDlg_GW::SetisGW1(bool AValue) {
  FisGW1 = AValue;
  cbToGW2->setVisible(AValue);
}

// A null node ends up in myGW as well, which turns Data2GUI, GUI2Data and the norm methods into
// no-ops; isASME then keeps its earlier value. The norm is judged by its first letter alone, "A"
// or "W".
void TffPluginDlg_GW::SetEditNode(TBaseData* ANode) {
  myGW = ANode;
  if (!ANode) return;
  const QString norm = ANode->GetWorldNorm();
  isASME = norm.startsWith(u'A') || norm.startsWith(u'W');
  NormEditor->isASME = isASME;
}

bool TffPluginDlg_GW::FClosedOK() const { return ModalResult() == mrOk; }

// The state of the box counts only for the first base material and only after OK, so a cancelled
// dialog gives false even with the box checked.
bool TffPluginDlg_GW::ToGW2() const { return FisGW1 && cbToGW2->isChecked() && FClosedOK(); }

// InitForWorldNorm runs last on purpose: both it and InitShowing set the print boxes, and for a
// document the norm of its node has to win over the norm of the active tab.
void TffPluginDlg_GW::Init(TPluginForm AForm) {
  if (FEditOwnDataOnly) pnlOben->setVisible(false);
  NormEditor->Exec(cbNorm, QString());
  TffPluginMainBase::Init(AForm);
  InitShowing();
  InitForWorldNorm();
}

void TffPluginDlg_GW::InitLang() {
  TffPluginMainBase::InitLang();
  Lingua().TranslateControl(this);
  const auto wps = [](const char* id) { return Lingua().Text(QStringLiteral("WPS_01"), QString::fromLatin1(id)); };
  setWindowTitle(wps("wpsParentmaterials"));
  cbWNR->setText(wps("wpsWno"));
  cbGRISO->setText(Lingua().Text(QStringLiteral("Plugin"), QStringLiteral("pppISOTR15608")));
  // One box carries both captions because the P-number and its group share a single print flag,
  // stored at ASMEPNo. The two AWS numbers share the one at AWSMatNo in the same way.
  cbPNo->setText(wps("wpsPNo") + QStringLiteral(" / ") + wps("wpsGrNo"));
  Label2->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coDesig")));
  cbToGW2->setText(wps("wpsGW2"));
  cbUNSNo->setText(wps("wpsUNSNo"));
  cbAWS->setText(wps("wpsAWSMatNo") + QStringLiteral(" / ") + wps("wpsAWSGroupNo"));
  LabelOf(pnlOben, eSpec)->setText(Lingua().TextN(QStringLiteral("xlGWSpecification")));
  LabelOf(pnlOben, eGrade)->setText(Lingua().TextN(QStringLiteral("xlGWGrade")));
  LabelOf(pnlOben, eMat_Type)->setText(Lingua().Text(QStringLiteral("Plugin"), QStringLiteral("pppMatType")));
  const QString hint = Lingua().TextN(QStringLiteral("xlWillPrinted"));
  for (QCheckBox* box : {cbWNR, cbGRISO, cbPNo, cbUNSNo, cbAWS}) box->setToolTip(hint);
}

// Clears the four boxes and then sets them by the first letter of the norm: "EN" checks cbWNR and
// cbPNo, a norm with "W" checks cbAWS. cbGRISO is only cleared here.
void TffPluginDlg_GW::SetBoxesByNorm(const QString& ANorm, bool ADocument) {
  for (QCheckBox* box : {cbWNR, cbGRISO, cbPNo, cbAWS}) box->setChecked(false);
  // An empty norm gives a null character, which matches neither letter and so ends in the last
  // branch.
  const QChar c = ANorm.isEmpty() ? QChar() : ANorm[0];
  if (c == u'E') {
    cbWNR->setChecked(true);
    cbPNo->setChecked(true);
  } else if (c == u'W') {
    cbAWS->setChecked(true);
  } else {
    cbPNo->setChecked(true);  // "A" and every other norm of a document or a catalogue
  }
  Q_UNUSED(ADocument);
}

void TffPluginDlg_GW::InitForWorldNorm() {
  if (FEditOwnDataOnly || !myGW) return;
  const QString norm = myGW->GetWorldNorm();
  if (QWidget* sheet = PageDatas.SheetByWorldNorm(norm)) PC->setCurrentWidget(sheet);
  // Comes after the tab change, so the norm of the document has the last word on the boxes.
  SetBoxesByNorm(norm, true);
}

void TffPluginDlg_GW::InitShowing() {
  // Once the node has data, its own print flags count and must not be overwritten by a change of
  // tab.
  if (!myGW || TGWDataUtils::hasData(myGW)) return;
  TPageData* page = ActivePage();
  if (!page || !page->Plugin) return;
  SetBoxesByNorm(page->Plugin->WorldNorm, false);
}

void TffPluginDlg_GW::PlugInDataChanged(TPlugin* APlugin) {
  TffPluginMainBase::PlugInDataChanged(APlugin);
  InitShowing();
}

void TffPluginDlg_GW::AfterLoadOnePlugIn(TPlugin* APlugin, TffPluginTreeBase* ATree) {
  TffPluginMainBase::AfterLoadOnePlugIn(APlugin, ATree);
  // Runs for each catalogue as it is loaded, so the material is looked for in every tree and not
  // just on the active tab.
  if (auto* t = dynamic_cast<TffPlugin_GW_Tree*>(ATree); t && myGW) t->SelectGW(myGW);
}

void TffPluginDlg_GW::Data2GUI() {
  if (FEditOwnDataOnly || !myGW) return;
  // Forgets an earlier pick: if the user then only edits, GUI2Data leaves EN, AM, DIN and AA of
  // the node alone.
  FPicked = nullptr;
  eWNR->setText(Get(myGW, "WNR"));
  cbWNR->setChecked(GetShow(myGW, "WNR"));
  eGrISO->setText(Get(myGW, "GroupISO"));
  cbGRISO->setChecked(GetShow(myGW, "GroupISO"));
  ShowMaterialType(eMat_Type, Get(myGW, "MAT_Type"));
  NormEditor->Exec(cbNorm, TGWDataUtils::ShortText(myGW));
  eSpec->setText(Get(myGW, "ASMESpecification"));
  eGrade->setText(Get(myGW, "ASMEGrade"));
  ePNo->setText(Get(myGW, "ASMEPNo"));
  eGrNo->setText(Get(myGW, "ASMEGrNo"));
  cbPNo->setChecked(GetShow(myGW, "ASMEPNo"));
  eUNSNo->setText(Get(myGW, "ASMEUNS"));
  // The UNS number has a separate value for its print flag, unlike the others, which go through
  // GetShow; a missing value counts as not printed.
  TValueData* uns = Val(myGW, QStringLiteral("ASMEUNSShow"));
  cbUNSNo->setChecked(uns && uns->B());
  eAWSNo->setText(Get(myGW, "AWSMatNo"));
  eAWSGrNo->setText(Get(myGW, "AWSGroupNo"));
  cbAWS->setChecked(GetShow(myGW, "AWSMatNo"));
}

// Leaves the print boxes alone, so the choice of what is printed outlasts moving through the rows.
// Values are read with Text, which never appends, so showing a record does not change it.
void TffPluginDlg_GW::DataToEdits(TPluginDataBase* AData) {
  for (QLineEdit* e : {eWNR, eGrISO, eSpec, eGrade, ePNo, eGrNo, eUNSNo}) e->clear();
  // Not owned: the record belongs to its catalogue and must live until GUI2Data has read it. A
  // null record resets the pick.
  FPicked = AData;
  NormEditor->Exec(cbNorm, AData);
  if (!AData) return;
  const auto v = [AData](const char* n) { return AData->FTreeParams.Text(QString::fromLatin1(n)); };
  eWNR->setText(v("WNR"));
  eGrISO->setText(v("GR_ISO_15608"));
  ShowMaterialType(eMat_Type, v("MAT_Type"));
  eSpec->setText(v("Specification"));
  eGrade->setText(v("Grade"));
  ePNo->setText(v("P_NO"));
  eGrNo->setText(v("GR_NO"));
  eUNSNo->setText(v("UNSNO"));
  eAWSNo->setText(v("D1_M_NO"));
  eAWSGrNo->setText(v("D1_G_NO"));
}

void TffPluginDlg_GW::GUI2Data() {
  if (FEditOwnDataOnly || !myGW) return;
  // Groups the writes up to EndUpdate; keep the calls paired, with no return between them.
  myGW->BeginUpdate();
  Set(myGW, "WNR", eWNR->text());
  SetShow(myGW, "WNR", cbWNR->isChecked());
  Set(myGW, "GroupISO", eGrISO->text());
  SetShow(myGW, "GroupISO", cbGRISO->isChecked());
  // Stores the code and not the translated text, so the node does not depend on the interface
  // language.
  Set(myGW, "MAT_Type", MaterialTypeCode(eMat_Type));
  Set(myGW, "ASMESpecification", eSpec->text());
  Set(myGW, "ASMEGrade", eGrade->text());
  Set(myGW, "ASMEPNo", ePNo->text());
  Set(myGW, "ASMEGrNo", eGrNo->text());
  SetShow(myGW, "ASMEPNo", cbPNo->isChecked());
  Set(myGW, "ASMEUNS", eUNSNo->text());
  // Written as "1" or "0", which Data2GUI reads back as a boolean.
  Set(myGW, "ASMEUNSShow", cbUNSNo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  Set(myGW, "AWSMatNo", eAWSNo->text());
  Set(myGW, "AWSGroupNo", eAWSGrNo->text());
  SetShow(myGW, "AWSMatNo", cbAWS->isChecked());
  // These designations have no edit of their own, so they come from the record, while the values
  // above come from the edits and include what the user changed.
  if (FPicked) {
    // a picked material replaces every designation of the one before: the proposals of the
    // filler picker and the sameness of the two base materials compare them
    Set(myGW, "EN", FPicked->FTreeParams.Text(QStringLiteral("EN_TEXT")));
    Set(myGW, "AM", FPicked->FTreeParams.Text(QStringLiteral("AM_TEXT")));
    Set(myGW, "DIN", QString());
    Set(myGW, "AA", QString());
  }
  myGW->EndUpdate();
  Set(myGW, "Descr", cbNorm->currentText());
}

void TffPluginDlg_GW::SaveUserData() {
  // The lambda supplies the writer for base materials; it gets the records as const and cannot
  // change them.
  SaveUserTab(*this, [](const std::vector<const TPluginDataBase*>& R) { DMmyGWLoader().SaveGW(R); });
}

}  // namespace morv
