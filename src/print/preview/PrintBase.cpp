#include "print/preview/PrintBase.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Graphics.h"
#include "framework/Resources.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "lang/RessNamesMan.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/PrintTypes.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "print/merge/PrintoutBase.h"
#include "print/preview/PageSettings.h"
#include "print/preview/Paginator.h"
#include "views/AppData.h"
#include "views/DMImages.h"
#include "views/editors/ValueCombo.h"
#include "lang/texts/Texte.h"

namespace morv {

namespace {

const QString kActions = QStringLiteral("Actions");
const QString kNone = QStringLiteral("none");

// The text of an id, or AFallback when the table has none.
QString textOr(const QString& ASection, const QString& AId, const QString& AFallback) {
  const QString t = Lingua().Text(ASection, AId);
  return t.isEmpty() ? AFallback : t;
}

// Whether the option "Print page numbers" of the options page is on (on while
// the settings don't say otherwise).
bool PageNumbersPrinted() {
  if (!XSetter) return true;
  const TXSettingsBase* node = XSetter->byNameWithNull(QStringLiteral("PrintWPS"));
  const TXSettingsValue* value = node ? node->ValueWithNull(QStringLiteral("Pagination")) : nullptr;
  return !value || value->GetB();
}

// Takes every page number out of a part: the paginator's marks with the word
// before each ("Page #PAGE#", "of #PAGES#"), whichever template or printout put them there.
void DropPageNumbers(pugi::xml_node ANode) {
  static const QRegularExpression kNumber(QStringLiteral("[^\\s#]*\\s*#PAGES?#"));
  for (pugi::xml_node c = ANode.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      QString text = QString::fromUtf8(c.value());
      if (!text.contains(TPrintPaginator::PageNumberMark) && !text.contains(TPrintPaginator::PageCountMark)) continue;
      text.remove(kNumber);
      c.set_value(text.toUtf8().constData());
    } else {
      DropPageNumbers(c);
    }
  }
}

// Keeps the view from being painted while the document is rebuilt.
class TUpdateScope {
 public:
  TUpdateScope(int& ACounter, QWidget* AView) : FCounter(ACounter), FView(AView) {
    if (FCounter++ == 0 && FView) FView->setUpdatesEnabled(false);
  }
  ~TUpdateScope() {
    if (--FCounter == 0 && FView) FView->setUpdatesEnabled(true);
  }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  int& FCounter;
  QWidget* FView;
};

// The link elements of a part, in document order.
void collectLinks(const TParagraph& ARoot, TParagraphs& AInto) {
  for (TParagraph c = ARoot.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (NodeName(c).compare(QLatin1String("a"), Qt::CaseInsensitive) == 0 && c.attribute("href")) AInto.push_back(c);
    collectLinks(c, AInto);
  }
}

// An attribute of a node by its name in any letter case.
QString attrNoCase(const TParagraph& ANode, const char* AName) {
  for (pugi::xml_attribute a = ANode.first_attribute(); a; a = a.next_attribute())
    if (QString::fromUtf8(a.name()).compare(QLatin1String(AName), Qt::CaseInsensitive) == 0)
      return QString::fromUtf8(a.value());
  return QString();
}

// The item for "no second language".
QString noneLine() { return kNone + u'=' + textOr(QStringLiteral("New"), QStringLiteral("coLangNone"), QStringLiteral("(none)")); }

}  // namespace

TffPrintBase::TffPrintBase(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffPrintBase"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  ff_PrintLine = new TffwpPrintLine(this);
  lay->addWidget(ff_PrintLine);

  pnlSelectLingua = new QWidget(this);
  pnlSelectLingua->setObjectName(QStringLiteral("pnlSelectLingua"));
  pnlSelectLingua->setFixedHeight(49);
  auto* langs = new QHBoxLayout(pnlSelectLingua);
  langs->setContentsMargins(8, 4, 8, 4);
  lblLang1 = new QLabel(pnlSelectLingua);
  cbLanguage1 = new TMorvValueCombo(pnlSelectLingua);
  lblLang2 = new QLabel(pnlSelectLingua);
  cbLanguage2 = new TMorvValueCombo(pnlSelectLingua);
  for (TMorvValueCombo* cb : {cbLanguage1, cbLanguage2}) {
    cb->setMinimumWidth(220);
    connect(cb, &TMorvValueCombo::OnChange, this, &TffPrintBase::cbLinguaChange);
  }
  // the second language is another one: its box follows the first
  connect(cbLanguage1, &QComboBox::currentIndexChanged, this, [this] { FillSecondLanguage(); });
  lblLang1->setBuddy(cbLanguage1);
  lblLang2->setBuddy(cbLanguage2);
  langs->addWidget(lblLang1);
  langs->addWidget(cbLanguage1);
  langs->addSpacing(16);
  langs->addWidget(lblLang2);
  langs->addWidget(cbLanguage2);
  langs->addStretch(1);
  pnlSelectLingua->hide();
  lay->addWidget(pnlSelectLingua);

  FView = new TPrintPageView(this);
  lay->addWidget(FView, 1);
  ff_PrintLine->SetWPR(FView);
  if (TDMImages* images = DMImages()) images->InitControls({ff_PrintLine}, ltSmall);
  ff_PrintLine->SetPrintLineButtons(lbPageSetup | lbPDF);
  connect(ff_PrintLine, &TffwpPrintLine::OnPageSetup, this, [this] {
    // the new page is stored before Prepare, which may fail on its own
    try {
      PageSetupShow();
    } catch (const std::exception& e) {
      HandleApplicationError(QString::fromUtf8(e.what()));
    }
  });
  connect(ff_PrintLine, &TffwpPrintLine::OnPrintPDF, this, &TffPrintBase::PrintPDF);
  connect(ff_PrintLine, &TffwpPrintLine::OnClose, this, &QWidget::close);
  InitLang();
}

TffPrintBase::~TffPrintBase() = default;

void TffPrintBase::SetTitle(const QString& ATitle) {
  FTitle = ATitle;
  InitLang();
}

void TffPrintBase::InitLang() {
  TffBase::InitLang();
  const QString caption = textOr(kActions, QStringLiteral("acPrint"), QStringLiteral("Print"));
  setWindowTitle(FTitle.isEmpty() ? caption : caption + QStringLiteral(" - ") + FTitle);
  lblLang1->setText(textOr(QStringLiteral("New"), QStringLiteral("coLang1"), QStringLiteral("1st language")));
  lblLang2->setText(textOr(QStringLiteral("New"), QStringLiteral("coLang2"), QStringLiteral("2nd language")));
  TffwpPrintLine* l = ff_PrintLine;
  const struct {
    QAction* Action;
    const char* Id;
  } hints[] = {{l->ActPrint, "acPrint"},         {l->ActClose, "acClose"},        {l->ActPageSetup, "acPageSetup"},
               {l->ActZoomPage, "acFullPage"},   {l->ActZoomWidth, "acPageWidth"}, {l->ActZoom100, "acPage100"},
               {l->ActFirst, "acFirstPage"},     {l->ActPrior, "acPrevPage"},      {l->ActNext, "acNextPage"},
               {l->ActLast, "acLastPage"}};
  for (const auto& h : hints) {
    const QString t = Lingua().Text(kActions, QLatin1String(h.Id));
    if (!t.isEmpty()) h.Action->setToolTip(t);
  }
  const QString close = Lingua().Text(kActions, QStringLiteral("acClose"));
  if (!close.isEmpty()) l->ActClose->setText(close);
  const QString zoom = Lingua().Text(kActions, QStringLiteral("acZoom"));
  if (!zoom.isEmpty()) l->ZoomEdit->setToolTip(zoom);
  const QString page = Lingua().Text(kActions, QStringLiteral("acPageNumAdjust"));
  if (!page.isEmpty()) l->PageEdit->setToolTip(page);
}

// ---- page settings ----------------------------------------------------------

TXSettingsBase* TffPrintBase::section(const QString& AName, bool ACreate) const {
  if (!XSetter || AName.isEmpty()) return nullptr;
  return ACreate ? XSetter->N(AName) : XSetter->byNameWithNull(AName);
}

void TffPrintBase::SettingsLoadPageDefaults() { morv::SettingsLoadPageDefaults(FDoc.PageSetup); }

void TffPrintBase::SettingsLoadPage() {
  if (XS_Names.XS_PAGE.isEmpty() || !XSetter) {
    if (FUnsavedPage) FDoc.PageSetup = *FUnsavedPage;
    return;
  }
  LoadPageSettings(FDoc.PageSetup, section(XS_Names.XS_PAGE, false));
}

void TffPrintBase::SettingsWritePage() {
  if (XS_Names.XS_PAGE.isEmpty() || !XSetter) {
    FUnsavedPage = std::make_unique<TPrintPageSetup>(FDoc.PageSetup);
    return;
  }
  WritePageSettings(FDoc.PageSetup, section(XS_Names.XS_PAGE, true));
}

// ---- templates --------------------------------------------------------------

void TffPrintBase::LoadBody() {
  if (!XS_Names.BODY_FILE.isEmpty()) {
    const QString error = TemplateNameError(XS_Names.BODY_FILE);
    if (!error.isEmpty()) throw EPrintError(error);
  }
  const QByteArray bytes = LoadWPRResOrFile(XS_Names.BODY_RES, XS_Names.BODY_FILE);
  FDoc.LoadPart(TPrintPart::Body, bytes, XS_Names.BODY_FILE.isEmpty() ? XS_Names.BODY_RES : XS_Names.BODY_FILE);
}

void TffPrintBase::LoadFooter() {
  TPrintNames names;
  if (!TRessNamesMan::Get(GetData(), QStringLiteral("resFooter"), names)) return;
  FDoc.LoadPart(TPrintPart::Footer, LoadWPRResOrFile(names.Document), names.Document.RessName);
}

void TffPrintBase::ReportTemplateProblem(const QString& AProblem) {
  if (FTemplateProblems.contains(AProblem)) return;
  FTemplateProblems << AProblem;
  HandleApplicationError(AProblem);
}

bool TffPrintBase::LoadHyperLinkedRessource(const QString& ANorm) {
  FDoc.CurrentPart = TPrintPart::Body;
  TParagraphs links;
  collectLinks(FDoc.Body(), links);
  const QString norm = ANorm.trimmed();
  bool loaded = false;
  for (TParagraph link : links) {
    const TParagraph par = ParagraphOf(link);
    if (!par || !FDoc.Owns(par)) continue;
    const QString name = AttrS(link, "href").trimmed();
    const QString target = attrNoCase(link, "target");
    const bool applies = target.isEmpty() || norm.isEmpty() || target.contains(norm, Qt::CaseInsensitive);
    if (!applies) {
      DeletePar(par);
      continue;
    }
    const QString error = TemplateNameError(name);
    if (!error.isEmpty()) {
      ReportTemplateProblem(
          PreviewText(QStringLiteral("pbSubTemplateRefused"), QStringLiteral("The sub-template \"%1\" is not loaded: %2"))
              .arg(name, error));
      DeletePar(par);
      continue;
    }
    TParagraph at = par;
    TResUtils::LoadWPRResOrFile2(at, name, name + QStringLiteral(".html"));
    loaded = true;
  }
  return loaded;
}

// ---- prepare ----------------------------------------------------------------

void TffPrintBase::Prepare() {
  FAfterEndUpdateTasks.Clear();
  FTemplateProblems.clear();
  {
    TUpdateScope update(FUpdating, FView);
    // the print languages
    TMorvLingua& lingua = Lingua();
    if (FLinguaPrintType != lpNone) {
      const QString first = cbLanguage1->GetValue();
      lingua.SetPrintLangID1(first.isEmpty() ? lingua.GetLingua() : first);
      lingua.SetPrintLangID2(cbLanguage2->GetValue());
    } else {
      lingua.SetPrintLangID1(lingua.GetLingua());
      lingua.SetPrintLangID2(QStringLiteral("xx"));
    }
    FDoc.Clear();
    FDoc.PageSetup = TPrintPageSetup();
    LoadCSSStyle();
    LoadBody();
    LoadHeader();
    LoadFooter();
    TWPBugs::FixLandscape(FDoc);
    ConvertMergeTokens(FDoc);
    SettingsLoadPageDefaults();
    SettingsLoadPage();
    SettingsLoadIndividual();
    LoadConfig();
    MergeText(FDoc, QStringLiteral("head*"),
              [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); });
    PrepareBeforeHeaderFooter();
    PrepareHeader();
    PrepareFooter();
    PrepareAfterHeaderFooter();
    PrepareBody();
    PrepareAfterBody();
    PrepareAfterAll();
    FDoc.CurrentPart = TPrintPart::Body;
  }
  AfterEndUpdate();
  // "Print page numbers" off: no printout numbers its pages
  if (!PageNumbersPrinted())
    for (TPrintPart part : {TPrintPart::Header, TPrintPart::Body, TPrintPart::Footer})
      DropPageNumbers(FDoc.Document(part));
  layoutPages();
}

void TffPrintBase::AfterEndUpdate() { FAfterEndUpdateTasks.Execute(FDoc); }

void TffPrintBase::layoutPages() {
  const int page = FView->PageCount() > 0 ? FView->CurrentPage() : 0;
  FPages.Load(FDoc);
  ++FLayouts;
  FView->SetPages(&FPages);
  FView->GoToPage(page);
}

void TffPrintBase::PrepareHeader() {
  if (!FPagination) {
    TParagraph anchor = FindBookmark(FDoc, QStringLiteral("HeaderPageNum"), true);
    if (anchor) {
      // the page text is the anchor's own content, else the paragraph it opens
      const TParagraph par = ParagraphOf(anchor);
      if (!ParText(anchor).isEmpty() || !par)
        DeletePar(anchor);
      else
        DeletePar(par);
    }
  }
  PrintLogoOrText(FDoc);
}

void TffPrintBase::PrepareFooter() {
  FDoc.CurrentPart = TPrintPart::Footer;
  TParagraph footer = FDoc.Footer();
  TParagraph par;
  if (const TParagraph anchor = FindBookmarkIn(footer, QStringLiteral("FooterNote"))) {
    par = ParagraphOf(anchor);
    DeleteBookmark(anchor);
  }
  if (!par)
    for (TParagraph c = footer.first_child(); c; c = c.next_sibling())
      if (mwpIsBlock(c)) {
        par = c;
        break;
      }
  if (!par) par = footer.append_child("p");
  // the note table carries the footer text; the template's place for it goes
  MergeText(
      FDoc, QStringLiteral("footerText"),
      [](const QString&, TMergeInsertContents& AContents) { AContents.Options = mmDeleteThisField; }, footer);
  // the note speaks the printout's (first) language, as its captions do
  WriteFooterMorvNote(par, FFooterText, FFooterInfo2, Lingua().GetPrintLangID1());
  if (mwpIsNormal(par) && ParIsEmpty(par)) DeletePar(par);
}

void TffPrintBase::PrepareBody() { FDoc.CurrentPart = TPrintPart::Body; }

void TffPrintBase::PrepareAfterAll() {
  FixEmptyParsAtEnd();
  FDoc.CurrentPart = TPrintPart::Body;
}

void TffPrintBase::FixEmptyParsAtEnd() {
  const TParagraph body = FDoc.Body();
  TParagraph first;
  for (TParagraph c = body.first_child(); c; c = c.next_sibling())
    if (mwpIsBlock(c)) {
      first = c;
      break;
    }
  for (TParagraph c = body.last_child(); c && c != first;) {
    const TParagraph prev = c.previous_sibling();
    if (c.type() == pugi::node_element) {
      if (!mwpIsBlock(c)) break;
      if (mwpIsTable(c) || !ParIsEmpty(c)) break;
      DeletePar(c);
    } else if (c.type() == pugi::node_pcdata && !QString::fromUtf8(c.value()).trimmed().isEmpty()) {
      break;
    }
    c = prev;
  }
}

void TffPrintBase::SetupPrintout(TMorvWPRPrintoutBase& APrintout, TBaseData* AData) {
  APrintout.SetWPR(&FDoc);
  APrintout.SetPrintTasks(&FAfterEndUpdateTasks);
  APrintout.SetData(AData);
}

// ---- header fields ----------------------------------------------------------

void TffPrintBase::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  if (!AFieldName.startsWith(QLatin1String("head"))) return;
  AContents.Options |= mmDeleteThisField;
  const QString name = AFieldName.mid(4);
  const QString print = QStringLiteral("Print");
  if (name == QLatin1String("Date")) {
    // today as every date of the printout shows it: with a four-digit year
    AContents.Text = PrintDateText(Today(), Lingua().GetPrintLangID1());
  } else if (name == QLatin1String("Page")) {
    // the paginator puts each page's number in place of the mark
    AContents.Text = Lingua().Text(print, QStringLiteral("prPage")) + u' ' + TPrintPaginator::PageNumberMark;
  } else if (name == QLatin1String("PageOf")) {
    AContents.Text = Lingua().Text(print, QStringLiteral("prPageOf")) + u' ' + TPrintPaginator::PageCountMark;
  } else if (name == QLatin1String("Logo")) {
    InsertLogoOrText(AContents);
  } else if (name == QLatin1String("Title")) {
    AContents.Text = FTitle;
  }
}

void TffPrintBase::InsertLogoOrText(TMergeInsertContents& AContents) {
  const TLogoOrText logo = LogoOrText(FDoc);
  AContents.Text = logo.Text;
  AContents.ObjectId = logo.PictureId;
  if (!logo.PictureId.isEmpty()) AContents.ObjectSizeTw = logo.SizeTw;
}

// ---- languages --------------------------------------------------------------

void TffPrintBase::SetLinguaPrintType(TLinguaPrintType AType) {
  FLinguaPrintType = AType;
  pnlSelectLingua->setVisible(AType != lpNone);
  const QSignalBlocker b1(cbLanguage1), b2(cbLanguage2);
  const QString list = QStringLiteral("coLingua");
  cbLanguage1->setEnabled(true);
  if (AType == lpASME) {
    FillLinguaComboBox(cbLanguage1, list, QStringLiteral("en"), false);
    cbLanguage1->setEnabled(false);
  } else if (AType == lpAll) {
    FillLinguaComboBox(cbLanguage1, list, Lingua().GetLingua(), false);
  }
  if (AType == lpASME || AType == lpAll) {
    // no second language until the user chooses one, and the box says so
    cbLanguage2->ClearItems();
    FillSecondLanguage();
  }
}

void TffPrintBase::FillSecondLanguage() {
  const QSignalBlocker block(cbLanguage2);
  const QString first = cbLanguage1->GetValue();
  QString second = cbLanguage2->GetValue();
  if (second.compare(first, Qt::CaseInsensitive) == 0) second.clear();
  FillLinguaComboBox(cbLanguage2, QStringLiteral("coLingua"), QString(), false);
  QStringList lines;
  for (const QString& line : cbLanguage2->ItemLines())
    if (line.section(u'=', 0, 0).compare(first, Qt::CaseInsensitive) != 0) lines << line;
  cbLanguage2->ClearItems();
  cbLanguage2->AddItemLine(noneLine());
  for (const QString& line : lines) cbLanguage2->AddItemLine(line);
  if (second.isEmpty()) second = kNone;
  cbLanguage2->SetValue(second);
  if (cbLanguage2->currentIndex() < 0) cbLanguage2->setCurrentIndex(0);
}

void TffPrintBase::cbLinguaChange() {
  // Prepare takes both languages from the boxes; a slot lets no error through
  try {
    Prepare();
  } catch (const std::exception& e) {
    HandleApplicationError(QString::fromUtf8(e.what()));
  }
  FView->setFocus();
}

// ---- page setup and PDF -----------------------------------------------------

bool TffPrintBase::PageSetupShow() {
  TPrintPageSetupDlg dlg(FDoc.PageSetup, this);
  if (dlg.exec() != QDialog::Accepted) return false;
  AfterPageSetup(dlg.Setup());
  return true;
}

void TffPrintBase::AfterPageSetup(const TPrintPageSetup& ASetup) {
  FDoc.PageSetup = ASetup;
  SettingsWritePage();
  Prepare();
}

bool TffPrintBase::MergeListHeaderField(const QString& AFieldName, TMergeInsertContents& AContents) {
  const QString name = AFieldName.toLower();
  const QString print = QStringLiteral("Print");
  static const QStringList kFields = {QStringLiteral("prpage"), QStringLiteral("prpageof"), QStringLiteral("prdate"),
                                      QStringLiteral("datadate"), QStringLiteral("datatext123")};
  if (!kFields.contains(name)) return false;
  AContents.Options |= mmDeleteThisField;
  if (name == u"prpage") {
    AContents.Text = Lingua().Text(print, QStringLiteral("prPage")) + u' ' + TPrintPaginator::PageNumberMark;
  } else if (name == u"prpageof") {
    AContents.Text = Lingua().Text(print, QStringLiteral("prPageOf")) + u' ' + TPrintPaginator::PageCountMark;
  } else if (name == u"prdate") {
    QString caption = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlprPrintDate"));
    if (caption.isEmpty()) caption = QStringLiteral("Print date");
    AContents.Text = caption + QStringLiteral(": ");
  } else if (name == u"datadate") {
    // today by the one date rule of every printout (its four-digit year too)
    AContents.Text = PrintDateText(Today(), Lingua().GetPrintLangID1());
  } else if (name == u"datatext123") {
    // the logo centred in its paragraph; a logo that can't be read leaves the field empty
    try {
      InsertLogoOrText(AContents);
      if (AppData().Options.ShowGraphic && AContents.Paragraph) SetAttrS(AContents.Paragraph, "align", QStringLiteral("center"));
    } catch (const std::exception&) {
      AContents.Clear();
      AContents.Options |= mmDeleteThisField;
    }
  }
  return true;
}

bool TffPrintBase::PrintToPDF(const QString& AFileName, QString* AError) {
  return WritePrintPdf(FPages, AFileName, FTitle.isEmpty() ? windowTitle() : FTitle, AError);
}

void TffPrintBase::PrintPDF() { SavePdfInteractive(this, FPages, FTitle.isEmpty() ? windowTitle() : FTitle); }

// ---- window -----------------------------------------------------------------

void TffPrintBase::FormShow() {
  if (TXSettingsBase* s = section(XS_Names.XS_WIN, true))
    if (TXSettingsBase* size = s->N(QStringLiteral("Size"))) size->SetWinSizeToForm(this, QPoint(100, 100));
}

void TffPrintBase::FormClose() {
  if (TXSettingsBase* s = section(XS_Names.XS_WIN, true))
    if (TXSettingsBase* size = s->N(QStringLiteral("Size"))) size->GetWinSizeFromForm(this);
}

void TffPrintBase::showEvent(QShowEvent* AEvent) {
  if (!FPlaced && isWindow()) {
    FPlaced = true;
    FormShow();
  }
  TffBase::showEvent(AEvent);
}

void TffPrintBase::closeEvent(QCloseEvent* AEvent) {
  if (isWindow()) FormClose();
  TffBase::closeEvent(AEvent);
  if (FModalLoop) FModalLoop->quit();
}

void TffPrintBase::ShowModal() {
  setWindowFlag(Qt::Window, true);
  setWindowModality(Qt::ApplicationModal);
  // like every modal window through the dialog service, which may answer it
  if (DialogService().ExecWindow(this) != IDialogService::kRunItYourself) return;
  show();
  QEventLoop loop;
  FModalLoop = &loop;
  loop.exec();
  FModalLoop = nullptr;
}

void TffPrintBase::SetPrintNames(const TPrintoutNames& ANames) {
  XS_Names.XS_WIN = ANames.WinSection;
  XS_Names.XS_PAGE = ANames.PageSettings;
  XS_Names.BODY_RES = ANames.BodyResource;
  XS_Names.BODY_FILE = ANames.BodyFile;
}

int TffPrintBase::ShowPrintout() {
  // the preview is closed, never answered: it has no result of its own
  ShowModal();
  return 0;
}

}  // namespace morv
