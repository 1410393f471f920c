#include "views/props/PropsBase.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/WPToolbar.h"
#include "framework/Images.h"
#include "lang/Lingua.h"
#include "views/editors/LinkOpen.h"
#include "views/editors/MorvCtrls2.h"

namespace morv {

namespace {

QString PropsText(const QString& AID, const QString& AFallback) {
  const QString text = Lingua().TextN(AID);
  return text.isEmpty() || text == AID ? AFallback : text;
}

}  // namespace

// ------------------------------------------------------------ TffPropsBase

TffPropsBase::TffPropsBase(QWidget* AParent)
    : TffBase(AParent), FParamControlling(std::make_unique<TMorvParamsControlling>()) {}

TffPropsBase::~TffPropsBase() {
  // the data is let go before the controllers are unbound and freed
  SetData(nullptr);
  FParamControlling->Cleanup();
  FParamControlling.reset();
}

void TffPropsBase::InitLang() {
  TffBase::InitLang();
  FParamControlling->InitLang();
}

void TffPropsBase::UpdateGUIData() {
  TffBase::UpdateGUIData();
  FParamControlling->UpdateData(GetData());
}

// --------------------------------------------------- TffAdditionalPageBase

TffAdditionalPageBase::TffAdditionalPageBase(QWidget* AParent) : TffPropsBase(AParent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  FPanel1 = new QFrame(this);
  FPanel1->setObjectName(QStringLiteral("Panel1"));
  auto* row = new QHBoxLayout(FPanel1);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(16);
  FcbPrintPage = new TMorvCheckBox(FPanel1);
  FcbPrintPage->setObjectName(QStringLiteral("cbPrintPage"));
  FcbNewPage = new TMorvCheckBox(FPanel1);
  FcbNewPage->setObjectName(QStringLiteral("cbNewPage"));
  row->addWidget(FcbPrintPage);
  row->addWidget(FcbNewPage);
  row->addStretch(1);

  FWPR = new TMorvWPR(this);
  FWPR->setObjectName(QStringLiteral("WPR"));
  QFont font = FWPR->ZeqFont();
  font.setPointSizeF(10);
  FWPR->SetZeqFont(font);
  FWPR->ApplayZeqFont();

  ParamControlling()->AddPC(QStringLiteral("Text"), FWPR);
  ParamControlling()->AddPC(QStringLiteral("NewPage"), FcbNewPage);
  ParamControlling()->AddPC(QStringLiteral("PrintPage"), FcbPrintPage);

  FWPToolBar = new TffWPToolbar(this);
  FWPToolBar->SetWPR(FWPR);
  layout->addWidget(FWPToolBar);
  layout->addWidget(FPanel1);
  layout->addWidget(FWPR, 1);
  FWPToolBar->setVisible(true);
  InitLang();
}

void TffAdditionalPageBase::InitLang() {
  FcbPrintPage->setText(PropsText(QStringLiteral("xlPropsPrintPage"), QStringLiteral("Print page")));
  FcbNewPage->setText(PropsText(QStringLiteral("xlPropsNewPage"), QStringLiteral("New page")));
  FWPToolBar->InitLang();
  TffPropsBase::InitLang();
}

void TffAdditionalPageBase::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  if (!AImages) return;
  FWPToolBar->SetImageList(AImages->WorkImageList(TImageListType::ltSmall, true));
  static const char* const kImages[][2] = {
      {"Bold", "char_bold"},
      {"Italic", "char_italic"},
      {"Underline", "char_underline"},
      {"ParaLeft", "MenuIcon_paragraph_align_left"},
      {"ParaCenter", "MenuIcon_paragraph_align_center"},
      {"ParaRight", "MenuIcon_paragraph_align_right"},
      {"ParaJustified", "MenuIcon_paragraph_align_justified"},
      {"ShowFormat", "para_marker"},
  };
  for (const auto& entry : kImages)
    FWPToolBar->SetImageIndex(QString::fromLatin1(entry[0]),
                              AImages->GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(entry[1])));
}

void TffAdditionalPageBase::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateValue(ANotice, AObj);
  ParamControlling()->UpdateData(GetData());
}

void TffAdditionalPageBase::MakeFocus() {
  TffPropsBase::MakeFocus();
  if (GetLookupDlg()) ClearLookup();
}

// ----------------------------------------------------------- TffNoticeBase

TffNoticeBase::TffNoticeBase(QWidget* AParent) : TffPropsBase(AParent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FRichEdit = new TMorvRichEdit(this);
  FRichEdit->setObjectName(QStringLiteral("RichEdit"));
  FRichEdit->SetPlainText(true);
  FRichEdit->setFrameShape(QFrame::NoFrame);
  FRichEdit->clear();
  layout->addWidget(FRichEdit);
  connect(FRichEdit, &TRichEditURL::OnURLClick, this,
          [this](TRichEditURL*, const QString& AURL) { RichEditLinkClick(AURL); });
}

bool TffNoticeBase::RichEditLinkClick(const QString& AURL) {
  return OpenLinkAddressConfirmed(AURL, &FOpenError);
}

}  // namespace morv
