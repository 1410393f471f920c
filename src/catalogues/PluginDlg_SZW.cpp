/*
 * Lets the user choose the filler metal of a pass and carries the choice between the pass's node,
 * the entry fields and the catalogue trees. The setters store the base materials, the process and
 * the filler node and have to run before Init, which picks the visible field group from isASME.
 * Each filler tree gets the same materials and process for its filter once it is loaded. Data2GUI
 * fills the fields from the node, TreeData2GUI from a catalogue record, and GUI2Data writes them
 * back to the node. With FEditOwnDataOnly set, Data2GUI and GUI2Data return at once.
 */
#include "catalogues/PluginDlg_SZW.h"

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
#include "catalogues/SZWTree.h"
#include "catalogues/MaterialHelpers.h"
#include "views/Colors.h"

namespace morv {

using namespace pickers;

namespace {

// The four comment texts, read once per language change.
struct TSZWComments {
  QString A, B, C, D;
  QString Lang;
  void Read() {
    // The test on A makes the first call read the texts even if the language code equals the still
    // empty Lang.
    if (Lang == Lingua().GetLingua() && !A.isEmpty()) return;
    Lang = Lingua().GetLingua();
    const QString s = QStringLiteral("DlgWPSMat");
    A = Lingua().Text(s, QStringLiteral("szwA"));
    B = Lingua().Text(s, QStringLiteral("szwB"));
    C = Lingua().Text(s, QStringLiteral("szwC"));
    D = Lingua().Text(s, QStringLiteral("szwD"));
  }
};

// One instance serves the whole program, because CommentFor is static and has no dialog that could
// hold the texts.
TSZWComments& Comments() {
  static TSZWComments c;
  return c;
}

// The main group of an ISO/TR 15608 group text ("22.1" gives 22); -1 for none.
int MainGroup(const QString& AGroup) {
  // Text without a dot is its own head, so "8" gives 8. An empty or non-numeric head fails toInt
  // and ends as -1, which lies outside the group range CommentFor tests.
  const QString head = AGroup.trimmed().section(u'.', 0, 0);
  bool ok = false;
  const int g = head.toInt(&ok);
  return ok ? g : -1;
}

}  // namespace

TffPluginDlg_SZW::TffPluginDlg_SZW(QWidget* AParent) : TffPluginMainBase(AParent) {
  setObjectName(QStringLiteral("ffPluginDlg_SZW"));
  PluginTypeMat = ptmSZW;
  DataClass = DataClassFor(ptmSZW);
  // The factory has to make a TffPlugin_SZW_Tree: AfterLoadOnePlugIn and SZWTree cast to that
  // type, and a tree of another class would get neither the base materials nor the filter run.
  TreeClass = [](QWidget* P) { return new TffPlugin_SZW_Tree(P); };

  auto* top = new QVBoxLayout(pnlOben);
  top->setContentsMargins(0, 0, 0, 4);
  auto* row = new QHBoxLayout;
  top->addLayout(row);

  RoundPanel2 = new QGroupBox(pnlOben);
  RoundPanel2->setObjectName(QStringLiteral("RoundPanel2"));
  auto* gw = new QVBoxLayout(RoundPanel2);
  lblGW1 = new QLabel(RoundPanel2);
  lblGW1->setObjectName(QStringLiteral("lblGW1"));
  lblGW2 = new QLabel(RoundPanel2);
  lblGW2->setObjectName(QStringLiteral("lblGW2"));
  for (QLabel* l : {lblGW1, lblGW2}) {
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(220);
    gw->addWidget(l);
  }
  gw->addStretch(1);
  row->addWidget(RoundPanel2, 1);

  rpSZWEN = new QGroupBox(pnlOben);
  rpSZWEN->setObjectName(QStringLiteral("rpSZWEN"));
  auto* en = new QGridLayout(rpSZWEN);
  eWNR = LabeledEdit(rpSZWEN, en, 0, 0, "eWNR");
  Label1 = new QLabel(rpSZWEN);
  Label1->setObjectName(QStringLiteral("Label1"));
  cbNorm = new QComboBox(rpSZWEN);
  cbNorm->setObjectName(QStringLiteral("cbNorm"));
  cbNorm->setEditable(true);
  cbNorm->setMinimumContentsLength(28);
  Label1->setBuddy(cbNorm);
  en->addWidget(Label1, 1, 0);
  en->addWidget(cbNorm, 1, 1);
  en->setColumnStretch(1, 1);
  row->addWidget(rpSZWEN, 2);

  rpSZWASME = new QGroupBox(pnlOben);
  rpSZWASME->setObjectName(QStringLiteral("rpSZWASME"));
  auto* asme = new QGridLayout(rpSZWASME);
  eSFA = LabeledEdit(rpSZWASME, asme, 0, 0, "eSFA");
  eAWS = LabeledEdit(rpSZWASME, asme, 0, 2, "eAWS");
  eFNo = LabeledEdit(rpSZWASME, asme, 1, 0, "eFNo");
  eANo = LabeledEdit(rpSZWASME, asme, 1, 2, "eANo");
  asme->setColumnStretch(1, 1);
  asme->setColumnStretch(3, 1);
  row->addWidget(rpSZWASME, 2);
  // Both field groups are built here because the norm is known only after SetSZW. Init then shows
  // one and hides the other.
  rpSZWASME->setVisible(false);

  lblComment = new QLabel(pnlOben);
  lblComment->setObjectName(QStringLiteral("lblComment"));
  lblComment->setWordWrap(true);
  top->addWidget(lblComment);

  pnlVelsaInfo = new QWidget(pnlOben);
  pnlVelsaInfo->setObjectName(QStringLiteral("pnlVelsaInfo"));
  auto* velsa = new QHBoxLayout(pnlVelsaInfo);
  velsa->setContentsMargins(0, 0, 0, 0);
  lblVelsaInfo = new QLabel(pnlVelsaInfo);
  lblVelsaInfo->setObjectName(QStringLiteral("lblVelsaInfo"));
  lblLinkVelsaShop = new QLabel(pnlVelsaInfo);
  lblLinkVelsaShop->setObjectName(QStringLiteral("lblLinkVelsaShop"));
  lblLinkVelsaMatManager = new QLabel(pnlVelsaInfo);
  lblLinkVelsaMatManager->setObjectName(QStringLiteral("lblLinkVelsaMatManager"));
  velsa->addWidget(lblVelsaInfo);
  for (QLabel* link : {lblLinkVelsaShop, lblLinkVelsaMatManager}) {
    link->setTextFormat(Qt::RichText);
    link->setCursor(Qt::PointingHandCursor);
    // opened through the restricted shell, underlined while the mouse is over it
    connect(link, &QLabel::linkActivated, this, [](const QString& AUrl) { TffPluginTreeBase::LinkOpener()(AUrl); });
    // Qt sends an empty URL when the mouse leaves the link. The text is rebuilt from the template
    // that SetLink keeps in the "html" property, with its %1 filled by "underline" or "none", so
    // the template itself stays unchanged for the next hover.
    connect(link, &QLabel::linkHovered, link, [link](const QString& AUrl) {
      link->setProperty("hover", !AUrl.isEmpty());
      link->setText(link->property("html").toString().arg(AUrl.isEmpty() ? QStringLiteral("none")
                                                                            : QStringLiteral("underline")));
    });
    velsa->addWidget(link);
  }
  velsa->addStretch(1);
  top->addWidget(pnlVelsaInfo);
  pnlVelsaInfo->setVisible(false);
  resize(1000, 640);
}

void TffPluginDlg_SZW::SetLink(QLabel* ALabel, const QString& ATextID) {
  const QString url = Lingua().Text(QStringLiteral("Plugin"), ATextID).trimmed();
  const QUrl parsed(url, QUrl::StrictMode);
  // An empty text, one that strict parsing rejects or one with a scheme other than http or https
  // hides the label and empties it, so a language table without the entry shows no dead link.
  const bool ok = !url.isEmpty() && parsed.isValid() && (parsed.scheme() == u"https" || parsed.scheme() == u"http");
  ALabel->setVisible(ok);
  if (!ok) {
    ALabel->clear();
    return;
  }
  // Any identifier other than pppVelsaShop gets the second caption, so a further link needs its
  // own case here.
  const QString caption = Lingua().TextN(ATextID == u"pppVelsaShop" ? QStringLiteral("xlSZWVelsaShop")
                                                                    : QStringLiteral("xlSZWVelsaMatManager"));
  const QString colour = MorvColors().GetColor(ckLinkText).name();
  QString html = QStringLiteral("<a href=\"") + url.toHtmlEscaped() + QStringLiteral("\" style=\"color:") + colour +
                 QStringLiteral("; text-decoration:%1\">") + caption.toHtmlEscaped() + QStringLiteral("</a>");
  // The template is stored with %1 still open, since the hover handler fills it later. InitLang
  // calls SetLink again so that the stored template follows the language too.
  ALabel->setProperty("html", html);
  ALabel->setText(html.arg(QStringLiteral("none")));
}

void TffPluginDlg_SZW::SetmyGW1(TBaseData* AGW) {
  // The pointer is kept, not the data: AfterLoadOnePlugIn and UpdateComment use it later, so the
  // node has to outlive that use. Null is allowed and empties the label.
  FmyGW1 = AGW;
  lblGW1->setText(AGW ? QStringLiteral("1:  ") + TGWDataUtils::LongText(AGW) : QString());
}

void TffPluginDlg_SZW::SetmyGW2(TBaseData* AGW) {
  FmyGW2 = AGW;
  lblGW2->setText(AGW ? QStringLiteral("2:  ") + TGWDataUtils::LongText(AGW) : QString());
}

void TffPluginDlg_SZW::SetSZW(TBaseData* ASZW) {
  FSZW = ASZW;
  if (!ASZW) return;
  const QString norm = ASZW->GetWorldNorm();
  // One capital A or W anywhere in the norm text selects the ASME fields: "AWS" gives true, "EN
  // ISO" gives false. The flag is passed on to NormEditor so that the visible group and the
  // designation box follow the same norm. With a null node the former flag stays.
  isASME = norm.contains(u'A') || norm.contains(u'W');
  NormEditor->isASME = isASME;
}

void TffPluginDlg_SZW::SetmyProcess(const QString& AProcess) { FmyProcess = AProcess; }

TffPlugin_SZW_Tree* TffPluginDlg_SZW::SZWTree(int ATab) const {
  // Null comes back for a tab index out of range and also for a tab whose tree is missing or of
  // another class, so callers have to test the result.
  return ATab >= 0 && ATab < PageDatas.Count() ? dynamic_cast<TffPlugin_SZW_Tree*>(PageDatas[ATab].Tree) : nullptr;
}

void TffPluginDlg_SZW::Init(TPluginForm AForm) {
  if (FEditOwnDataOnly) {
    pnlOben->setVisible(false);
    pnlUnten->setVisible(false);
  } else {
    rpSZWEN->setVisible(!isASME);
    rpSZWASME->setVisible(isASME);
  }
  NormEditor->Exec(cbNorm, QString());
  TffPluginMainBase::Init(AForm);
  // The active page is asked for after the base class has done its Init. Without a page, the null
  // plugin hides the information row.
  TPageData* page = ActivePage();
  PlugInDataChanged(page ? page->Plugin : nullptr);
  UpdateComment();
}

void TffPluginDlg_SZW::InitLang() {
  TffPluginMainBase::InitLang();
  // The general translation runs before the explicit texts below, so that those have the last word
  // on the controls they set.
  Lingua().TranslateControl(this);
  setWindowTitle(Lingua().Text(QStringLiteral("WPS_01"), QStringLiteral("wpsZWs")));
  RoundPanel2->setTitle(Lingua().Text(QStringLiteral("WPS_01"), QStringLiteral("wpsParentmaterials")));
  rpSZWEN->setTitle(Lingua().Text(QStringLiteral("WPS_01"), QStringLiteral("wpsZW")));
  rpSZWASME->setTitle(rpSZWEN->title());
  LabelOf(rpSZWEN, eWNR)->setText(Lingua().Text(QStringLiteral("WPS_01"), QStringLiteral("wpsWno")));
  Label1->setText(Lingua().Text(QStringLiteral("Common"), QStringLiteral("coDesig")));
  LabelOf(rpSZWASME, eSFA)->setText(Lingua().Text(QStringLiteral("Plugin"), QStringLiteral("pppSpecification")));
  LabelOf(rpSZWASME, eAWS)->setText(Lingua().Text(QStringLiteral("Plugin"), QStringLiteral("pppAWSClass")));
  LabelOf(rpSZWASME, eFNo)->setText(Lingua().Text(QStringLiteral("Plugin"), QStringLiteral("pppFNo")));
  LabelOf(rpSZWASME, eANo)->setText(Lingua().Text(QStringLiteral("Plugin"), QStringLiteral("pppANo")));
  // Clearing Lang gets Read past its early return, so the comment texts are fetched again even if
  // the language code is the same as before.
  Comments().Lang.clear();
  Comments().Read();
  lblVelsaInfo->setText(Lingua().TextN(QStringLiteral("xlT_FurtherInformation")));
  SetLink(lblLinkVelsaShop, QStringLiteral("pppVelsaShop"));
  SetLink(lblLinkVelsaMatManager, QStringLiteral("pppVelsaMatManager"));
  UpdateComment();
}

void TffPluginDlg_SZW::PlugInDataChanged(TPlugin* APlugin) {
  // The row depends on the exact, case-sensitive catalogue name. A null plugin hides it, and so
  // does the form reduced to the user's own fillers.
  pnlVelsaInfo->setVisible(!FEditOwnDataOnly && APlugin && APlugin->Name == QStringLiteral("velsa"));
}

void TffPluginDlg_SZW::AfterLoadOnePlugIn(TPlugin* APlugin, TffPluginTreeBase* ATree) {
  TffPluginMainBase::AfterLoadOnePlugIn(APlugin, ATree);
  if (auto* t = dynamic_cast<TffPlugin_SZW_Tree*>(ATree)) {
    // DoFilter comes last so that it runs with both base materials and the process in place. The
    // dialog's setters only store their values, so calling them after a tree is loaded does not
    // change that tree.
    t->SetGW1(FmyGW1);
    t->SetGW2(FmyGW2);
    t->Process = FmyProcess;
    t->DoFilter();
  }
}

void TffPluginDlg_SZW::Data2GUI() {
  if (FEditOwnDataOnly || !FSZW) return;
  eWNR->setText(Get(FSZW, "WNR"));
  NormEditor->Exec(cbNorm, Get(FSZW, "Descr"));
  eSFA->setText(Get(FSZW, "SFA"));
  eAWS->setText(Get(FSZW, "AWS"));
  eFNo->setText(Get(FSZW, "FNo"));
  eANo->setText(Get(FSZW, "ANo"));
  if (Has(FSZW, "EN")) eSZWENText = Get(FSZW, "EN");
  // Trade name and maker, like the EN text, have no entry field. The members carry them from here
  // or from TreeData2GUI to GUI2Data, which writes them to the node.
  eSZWMarke = Get(FSZW, "Marke");
  eSZWManuf = Get(FSZW, "Manuf");
}

void TffPluginDlg_SZW::TreeData2GUI(TffPluginTreeBase*, TPluginDataBase* AData) {
  eWNR->clear();
  eSFA->clear();
  eAWS->clear();
  eSZWENText.clear();
  eSZWMarke.clear();
  eSZWManuf.clear();
  NormEditor->Exec(cbNorm, QString());
  if (!AData) return;
  const auto v = [AData](const char* n) { return AData->FTreeParams.Text(QString::fromLatin1(n)); };
  eWNR->setText(v("WNR"));
  // the record's EN/ISO designation, which the pass table shows as "EN"
  for (const char* norm : {"NORM1", "NORM2"}) {
    // The first norm that starts with EN or ISO and has a text wins. With NORM1 "AWS A5.18" the
    // loop moves on, and NORM2 "EN ISO 14341-A" with NORM2_TEXT "G 42 4" gives "EN ISO 14341-A - G
    // 42 4".
    const QString n = v(norm).trimmed();
    // The temporary byte array lives until the end of the whole expression, so its constData
    // pointer is valid while v runs. Storing that pointer in a variable first would leave it
    // dangling.
    const QString text = v((QByteArray(norm) + "_TEXT").constData()).trimmed();
    if (text.isEmpty() || !(n.startsWith(QLatin1String("EN")) || n.startsWith(QLatin1String("ISO")))) continue;
    eSZWENText = n + QStringLiteral(" - ") + text;
    break;
  }
  eSZWMarke = v("TRADENAME");
  eSZWManuf = v("MANUFACTURER");
  NormEditor->Exec(cbNorm, AData);
  eSFA->setText(v("SFA"));
  eAWS->setText(v("AWS"));
  eFNo->setText(v("FNo"));
  eANo->setText(v("ANo"));
}

void TffPluginDlg_SZW::GUI2Data() {
  if (FEditOwnDataOnly || !FSZW) return;
  FSZW->BeginUpdate();
  Set(FSZW, "WNR", eWNR->text());
  QString descr = cbNorm->currentText();
  Set(FSZW, "EN", eSZWENText);
  Set(FSZW, "SFA", eSFA->text());
  Set(FSZW, "AWS", eAWS->text());
  // the AWS classification also as the designation the pass table shows in every norm
  Set(FSZW, "AA", eAWS->text().trimmed());
  // The single | is needed: it runs both Set calls, while || would skip the A-number as soon as
  // the F-number call returned true.
  const bool apart = Set(FSZW, "FNo", eFNo->text()) | Set(FSZW, "ANo", eANo->text());
  if (apart) {
    // "FNoANo" shows the two values; what an older file held there would only go stale
    Set(FSZW, "FNoANo", QString());
  } else {
    // a filler node that keeps both numbers in one value
    QStringList both;
    // Empty numbers are left out before joining: "6" and "1" give "6 / 1", while "6" and an empty
    // A-number give just "6" without a stray slash.
    for (const QLineEdit* e : {eFNo, eANo})
      if (!e->text().trimmed().isEmpty()) both << e->text().trimmed();
    Set(FSZW, "FNoANo", both.join(QStringLiteral(" / ")));
  }
  Set(FSZW, "Marke", eSZWMarke);
  Set(FSZW, "Manuf", eSZWManuf);
  if (isASME) {
    const QString sfa = eSFA->text().trimmed();
    const QString aws = eAWS->text().trimmed();
    // In the ASME layout the designation is built from the two fields and replaces the text of the
    // hidden box: "SFA-5.18" and "ER70S-6" give "SFA-5.18 ER70S-6". If one is empty, the other
    // stands alone without a space.
    descr = sfa.isEmpty() ? aws : aws.isEmpty() ? sfa : sfa + u' ' + aws;
  }
  FSZW->EndUpdate();
  Set(FSZW, "Descr", descr);
}

void TffPluginDlg_SZW::SaveUserData() {
  SaveUserTab(*this, [](const std::vector<const TPluginDataBase*>& R) { DMmyGWLoader().SaveSZW(R); });
}

QString TffPluginDlg_SZW::CommentFor(const QString& AProcess, const TBaseData* AGW1, const TBaseData* AGW2) {
  TSZWComments& c = Comments();
  c.Read();
  static const QStringList saw = {QStringLiteral("121"), QStringLiteral("122"), QStringLiteral("123"),
                                  QStringLiteral("124"), QStringLiteral("125")};
  // The process is tested before the base materials, so for these numbers and for 72 the material
  // groups have no influence on the comment.
  if (saw.contains(AProcess)) return c.C;
  if (AProcess == QStringLiteral("72")) return c.C + u'\n' + c.D;
  // Material 2 counts only when material 1 is not set. If material 1 is in group "8.1" and
  // material 2 in "22.1", the group is 8 and the result is A alone; with material 1 unset it is 22
  // and B is added.
  const TBaseData* gw = TffPlugin_SZW_Tree::GWIsSet(AGW1) ? AGW1 : TffPlugin_SZW_Tree::GWIsSet(AGW2) ? AGW2 : nullptr;
  const int group = gw ? MainGroup(Get(gw, "GroupISO")) : -1;
  if (group >= 20 && group <= 29) return c.A + u'\n' + c.B;
  return c.A;
}

void TffPluginDlg_SZW::UpdateComment() {
  const QString text = CommentFor(FmyProcess, FmyGW1, FmyGW2);
  // Setting the label only on a change spares it a new layout when the text is the same.
  if (lblComment->text() != text) lblComment->setText(text);
}

void TffPluginDlg_SZW::showEvent(QShowEvent* AEvent) {
  TffPluginMainBase::showEvent(AEvent);
  // Without this clear, UpdateComment would find the text unchanged and skip setText. Emptying the
  // label first makes it lay out the wrapped text again for the shown window.
  lblComment->clear();
  UpdateComment();
}

void TffPluginDlg_SZW::resizeEvent(QResizeEvent* AEvent) {
  TffPluginMainBase::resizeEvent(AEvent);
  // As in showEvent, the clear forces the text to be set again, here because a new width can
  // change where the lines wrap.
  lblComment->clear();
  UpdateComment();
}

}  // namespace morv
