/*
 * Moves a gas between a pass's node and a small form of designation, product name and maker.
 * SetGas and SetWeldProcess have to come before the catalogues are loaded, because each tree is
 * filtered by kind and process right after loading. Data2GUI shows the node, TreeData2GUI replaces
 * the shown values by those of a focused record and remembers its two norm designations, and
 * GUI2Data writes both sets to the node. With FEditOwnDataOnly set, the panel is hidden and the
 * node is left alone.
 */
#include "catalogues/PluginDlg_Gas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "catalogues/NormEditHelper.h"
#include "catalogues/PickerValues_p.h"
#include "catalogues/PluginManager.h"
#include "catalogues/GasHelpers.h"

namespace morv {

using namespace pickers;

// Sets the record and tree factories for gases, then builds the panel: edits on the left, the
// comment box on the right, sharing the width 3 to 2. Captions are left to InitLang.
TffPluginDlg_Gas::TffPluginDlg_Gas(QWidget* AParent) : TffPluginMainBase(AParent) {
  setObjectName(QStringLiteral("ffPluginDlg_Gas"));
  PluginTypeMat = ptmGas;
  DataClass = DataClassFor(ptmGas);
  ResName = QStringLiteral("gase");
  TreeClass = [](QWidget* P) { return new TffPlugin_Gas_Tree(P); };

  auto* row = new QHBoxLayout(pnlOben);
  row->setContentsMargins(0, 0, 0, 4);
  auto* edits = new QGridLayout;
  lblDescr = new QLabel(pnlOben);
  lblDescr->setObjectName(QStringLiteral("lblDescr"));
  cbNorm = new QComboBox(pnlOben);
  cbNorm->setObjectName(QStringLiteral("cbNorm"));
  cbNorm->setEditable(true);
  cbNorm->setMinimumContentsLength(24);
  lblDescr->setBuddy(cbNorm);
  edits->addWidget(lblDescr, 0, 0);
  edits->addWidget(cbNorm, 0, 1);
  eMarke = LabeledEdit(pnlOben, edits, 1, 0, "eMarke");
  eManuf = LabeledEdit(pnlOben, edits, 2, 0, "eManuf");
  edits->setColumnStretch(1, 1);
  row->addLayout(edits, 3);
  GBComment = new QGroupBox(pnlOben);
  GBComment->setObjectName(QStringLiteral("GBComment"));
  auto* c = new QVBoxLayout(GBComment);
  Lbl_Comment = new QLabel(GBComment);
  Lbl_Comment->setObjectName(QStringLiteral("Lbl_Comment"));
  Lbl_Comment->setWordWrap(true);
  c->addWidget(Lbl_Comment);
  row->addWidget(GBComment, 2);
  resize(900, 600);
}

QString TffPluginDlg_Gas::GasKindOf(const TBaseData* AGas) {
  // Trimmed and upper-cased, so " f " counts as "F".
  QString kind = Get(AGas, "GasKind").trimmed().toUpper();
  if (kind.isEmpty()) {
    const QChar k = TGasDataUtils::Kind(AGas);
    // A null character has to be kept out: a QString made from it has length 1 and would not count
    // as empty.
    if (!k.isNull()) kind = QString(k);
  }
  return kind;
}

void TffPluginDlg_Gas::SetGas(TBaseData* AGas) {
  FGas = AGas;
  if (!AGas) return;
  // A gas without a surrounding document gives null here and counts as not ASME.
  TBaseData* wps = AGas->GetWeldData();
  isASME = wps && Get(wps, "EA") == QStringLiteral("A");
  NormEditor->isASME = isASME;
}

void TffPluginDlg_Gas::Init(TPluginForm AForm) {
  if (FEditOwnDataOnly) pnlOben->setVisible(false);
  TffPluginMainBase::Init(AForm);
}

void TffPluginDlg_Gas::InitLang() {
  TffPluginMainBase::InitLang();
  Lingua().TranslateControl(this);
  if (!FEditOwnDataOnly) {
    // The title depends on the node, so SetGas has to come before InitLang.
    const QString kind = GasKindOf(FGas);
    // Only fills an empty title, so a title set earlier survives for other kinds; forming gas
    // ("F") and "P" or "S" replace it in any case.
    if (windowTitle().isEmpty()) setWindowTitle(Lingua().Text(QStringLiteral("Plugin"), QStringLiteral("pppCatGas")));
    if (kind == QStringLiteral("F"))
      setWindowTitle(Lingua().Text(QStringLiteral("DlgWPSMat"), QStringLiteral("gasForminggas")));
    else if (kind == QStringLiteral("P") || kind == QStringLiteral("S"))
      setWindowTitle(Lingua().Text(QStringLiteral("DlgWPSMat"), QStringLiteral("gasShieldgas")));
  }
  lblDescr->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coDesig")));
  LabelOf(pnlOben, eMarke)->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coProductName")));
  LabelOf(pnlOben, eManuf)->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coManufacturer")));
  GBComment->setTitle(Lingua().Text(QStringLiteral("DlgWPSMat"), QStringLiteral("gasComment")));
  Lbl_Comment->setText(Lingua().Text(QStringLiteral("DlgWPSMat"), QStringLiteral("gasCommentText")));
}

void TffPluginDlg_Gas::AfterLoadOnePlugIn(TPlugin* APlugin, TffPluginTreeBase* ATree) {
  TffPluginMainBase::AfterLoadOnePlugIn(APlugin, ATree);
  auto* t = dynamic_cast<TffPlugin_Gas_Tree*>(ATree);
  if (!t || !FGas) return;
  const QChar kind = TGasDataUtils::Kind(FGas);
  // Both filter values have to be in place before DoFilter applies them. An unknown kind is passed
  // as an empty text, not as a string holding a null character.
  t->FilterGasKind = kind.isNull() ? QString() : QString(kind);
  t->FilterWeldMethod = WeldMethod;
  t->DoFilter();
}

// For "ISO 14175 - I1 - Ar" the text after the number is "- I1 - Ar"; dropping the leading dash
// leaves "I1 - Ar", and the part before the first blank is "I1". A designation that ends with the
// number gives an empty text.
QString TffPluginDlg_Gas::ISO14175Group(const QString& ADesignation) {
  // "ISO 14175 - I1 - Ar": the part after the norm, up to the next dash or blank
  QString rest = ADesignation.trimmed();
  const int norm = rest.indexOf(QLatin1String("14175"));
  if (norm < 0) return {};
  // 5 is the length of "14175". The loop that follows drops separators one at a time, each with
  // the blanks after it, so several in a row are skipped too.
  rest = rest.mid(norm + 5).trimmed();
  while (rest.startsWith(u'-') || rest.startsWith(u':') || rest.startsWith(u'\u2013')) rest = rest.mid(1).trimmed();
  return rest.section(u' ', 0, 0);
}

void TffPluginDlg_Gas::Data2GUI() {
  // Reset before the early return, so no pick from an earlier node can reach GUI2Data.
  FPicked = false;
  if (FEditOwnDataOnly || !FGas) return;
  NormEditor->Exec(cbNorm, QString());
  eMarke->clear();
  eManuf->clear();
  const QString descr = Get(FGas, "Descr");
  if (!descr.isEmpty()) {
    NormEditor->Exec(cbNorm, descr);
    // The product name is shown only together with a maker; without one both edits stay empty.
    if (!Get(FGas, "Manuf").isEmpty()) {
      eMarke->setText(Get(FGas, "Marke"));
      eManuf->setText(Get(FGas, "Manuf"));
    }
  } else {
    // Without a stored designation, one is made from the other values of the node.
    NormEditor->Exec(cbNorm, TGasDataUtils::GasText(FGas));
  }
}

void TffPluginDlg_Gas::TreeData2GUI(TffPluginTreeBase* ATree, TPluginDataBase* AData) {
  // A null record or one of another kind leaves the edits and the earlier pick as they are.
  if (!AData || AData->Kind() != ptmGas) return;
  NormEditor->Exec(cbNorm, AData);
  FPicked = true;
  // Kept as copies and not as a pointer to the record, so they stay valid even if the catalogue is
  // cleared before OK.
  FPickedISO = AData->FTreeParams.Text(QStringLiteral("DESCISO14175"));
  FPickedAWS = AData->FTreeParams.Text(QStringLiteral("DESCAWS"));
  // the built-in gases name no product and no maker
  const QString owner = ATree ? ATree->FPlugInDatas->FInfo.Owner : QString();
  // Without a tree the owner is empty, so name and maker are taken from the record.
  if (owner != QStringLiteral("tarvo")) {
    eMarke->setText(AData->FTreeParams.Text(QStringLiteral("NAME")));
    eManuf->setText(AData->FTreeParams.Text(QStringLiteral("MANUF")));
  } else {
    eMarke->clear();
    eManuf->clear();
  }
}

void TffPluginDlg_Gas::GUI2Data() {
  if (FEditOwnDataOnly || !FGas) return;
  FGas->BeginUpdate();
  // Has to run before the Set calls, as it could undo them afterwards. The edits hold their own
  // copies, so nothing shown is lost.
  TGasDataUtils::ClearGas(FGas);
  Set(FGas, "Marke", eMarke->text());
  Set(FGas, "Manuf", eManuf->text());
  if (FPicked) {
    // the pass table shows (and the printout prints) the record's designations and group
    Set(FGas, "ISO14175", FPickedISO);
    Set(FGas, "AWS", FPickedAWS);
    // Derived from the picked record and not from cbNorm, so retyping the designation does not
    // change the group. A record whose designation lacks the norm number gives an empty group.
    Set(FGas, "Group", ISO14175Group(FPickedISO));
  }
  FGas->EndUpdate();
  // Takes the text as it stands in the box, whether picked or typed.
  Set(FGas, "Descr", cbNorm->currentText());
}

void TffPluginDlg_Gas::SaveUserData() {
  // Differs from the base-material picker only in the writer it hands over.
  SaveUserTab(*this, [](const std::vector<const TPluginDataBase*>& R) { DMmyGWLoader().SaveGas(R); });
}

}  // namespace morv
