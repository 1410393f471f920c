/*
 * Lets the user choose a tungsten electrode and moves its designation, maker and product name
 * between the pass's node and three entry fields. SetWolf stores the node and works out the norm
 * family, so it belongs before Data2GUI, which fills the designation box. A picked catalogue
 * record overwrites the fields through TreeData2GUI, and the node changes only when GUI2Data runs.
 */
#include "catalogues/PluginDlg_WE.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "catalogues/NormEditHelper.h"
#include "catalogues/PickerValues_p.h"
#include "data/node/DataUtils.h"

namespace morv {

using namespace pickers;

TffPluginDlg_WE::TffPluginDlg_WE(QWidget* AParent) : TffPluginMainBase(AParent) {
  setObjectName(QStringLiteral("ffPluginDlg_WE"));
  PluginTypeMat = ptmTungsten;
  DataClass = DataClassFor(ptmTungsten);
  ResName = QStringLiteral("tarvo_we");
  TreeClass = [](QWidget* P) { return new TffPlugin_WE_Tree(P); };

  auto* g = new QGridLayout(pnlOben);
  g->setContentsMargins(0, 0, 0, 4);
  eTypLabel = new QLabel(pnlOben);
  eTypLabel->setObjectName(QStringLiteral("eTypLabel"));
  cbNorm = new QComboBox(pnlOben);
  cbNorm->setObjectName(QStringLiteral("cbNorm"));
  cbNorm->setEditable(true);
  cbNorm->setMinimumContentsLength(20);
  eTypLabel->setBuddy(cbNorm);
  g->addWidget(eTypLabel, 0, 0);
  g->addWidget(cbNorm, 0, 1);
  eMarke = LabeledEdit(pnlOben, g, 0, 2, "eMarke");
  eManuf = LabeledEdit(pnlOben, g, 1, 2, "eManuf");
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  NormEditor->Exec(cbNorm, QString());
  resize(900, 560);
}

void TffPluginDlg_WE::SetWolf(TBaseData* AWolf) {
  FWolf = AWolf;
  if (!AWolf) return;
  // The norm family comes from the enclosing WPSData node, not from the electrode: "EA" equal to
  // "A" means ASME. An electrode without such a parent counts as not ASME, while a null electrode
  // leaves the former flag as it was.
  TBaseData* wps = TMorvDataUtils::GetParent(AWolf, QStringLiteral("WPSData"));
  isASME = wps && Get(wps, "EA") == QStringLiteral("A");
  NormEditor->isASME = isASME;
}

void TffPluginDlg_WE::InitLang() {
  TffPluginMainBase::InitLang();
  Lingua().TranslateControl(this);
  setWindowTitle(Lingua().Text(QStringLiteral("Matrix"), QStringLiteral("N20")));
  eTypLabel->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coType")));
  LabelOf(pnlOben, eManuf)->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coManufacturer")));
  LabelOf(pnlOben, eMarke)->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coProductName")));
}

// The node's designation of the electrode: "Typ", or "Descr" for a node that keeps it there.
static const char* TypName(const TBaseData* AWolf) { return Has(AWolf, "Typ") ? "Typ" : "Descr"; }

void TffPluginDlg_WE::Data2GUI() {
  if (FEditOwnDataOnly || !FWolf) return;
  // TypName inspects the node here and again in GUI2Data, so a designation read from "Descr" also
  // goes back to "Descr" and no second copy arises under "Typ".
  NormEditor->Exec(cbNorm, Get(FWolf, TypName(FWolf)));
  eManuf->setText(Get(FWolf, "Manuf"));
  eMarke->setText(Get(FWolf, "Marke"));
}

void TffPluginDlg_WE::TreeData2GUI(TffPluginTreeBase*, TPluginDataBase* AData) {
  // Null and records of another kind leave the fields untouched, so the last electrode shown stays
  // in place.
  if (!AData || AData->Kind() != ptmTungsten) return;
  NormEditor->Exec(cbNorm, AData);
  eMarke->setText(AData->FTreeParams.Text(QStringLiteral("NAME")));
  eManuf->setText(AData->FTreeParams.Text(QStringLiteral("MANUF")));
}

void TffPluginDlg_WE::GUI2Data() {
  if (FEditOwnDataOnly || !FWolf) return;
  Set(FWolf, "Manuf", eManuf->text());
  Set(FWolf, "Marke", eMarke->text());
  Set(FWolf, TypName(FWolf), cbNorm->currentText());
}

}  // namespace morv
