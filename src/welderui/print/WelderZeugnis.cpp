#include "welderui/print/WelderZeugnis.h"

#include <QFile>
#include <QLabel>
#include <QStringList>
#include <vector>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Graphics.h"
#include "framework/Resources.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "lang/texts/Texte.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "print/preview/Paginator.h"
#include "views/AppData.h"
#include "welderui/print/CertificateCommon.h"
#include "welders/calc/QualiCalcer.h"
#include "welders/QualiNorm.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

// The rows of the test-piece and range table in print order: a value of the
// qualification's own scope, or (with the flag) of its first process's.
struct TZeugnisRow {
  bool Process;
  const char* Name;
};
constexpr TZeugnisRow kZeugnisRows[] = {
    {false, "wqsCaption"},     {true, "wqsProcess"},         {true, "wqsWeldTyp"},     {true, "wqsCurrentType"},
    {true, "wqsTransferMode"}, {false, "wqsPlateOrTube"},    {false, "wqsJointtype"},  {false, "wqsFiletWeldTest"},
    {false, "wqsWksgroup"},    {true, "wqsSZWgroup"},        {true, "wqsFiller"},      {true, "wqsGas"},
    {true, "wqsHelpMat"},      {false, "wqsThickness"},      {true, "wqsFillerThickness"}, {false, "wqsDiameter"},
    {true, "wqsJoindetails"},  {true, "wqsJointlayers"},     {true, "wqsPosition"},    {true, "wqsWeldEquip"},
    {true, "wqsWeldUnit"},     {true, "wqsVisualCheck"},     {true, "wqsArcControl"},  {true, "wqsSeamTrack"},
    {true, "wqsWeldRun"},      {true, "wqsBacking"},         {true, "wqsRetainers"},   {true, "wqsWeldUnitKind"},
};

TBaseData* zeugnisScope(const TBaseData* AOwner, int AIndex) {
  const auto* list = AOwner ? dynamic_cast<const TBaseListBBase*>(AOwner->DataD(QStringLiteral("WeldQualiScopeList")))
                            : nullptr;
  return list && AIndex < list->Count() ? list->ItemData(AIndex) : nullptr;
}

TBaseData* zeugnisProcess(const TWeldQuali* AQuali, int AIndex) {
  const TWeldQualiProcessList* list = AQuali ? AQuali->GetProcesses() : nullptr;
  return list && AIndex < list->Count() ? list->ItemData(AIndex) : nullptr;
}

bool zeugnisSecondLanguage() {
  const QString l2 = Lingua().GetPrintLangID2();
  return !l2.isEmpty() && l2 != u"none";
}

// A caption of the language table in both print languages as XHTML.
QString zeugnisCaption(const QString& ASection, const QString& AID, bool ALineBreak = false) {
  return CertMakeText(Lingua().PrintCaptionTexte(ASection, AID), ALineBreak);
}

// A stored date as the certificate's (first) language writes dates, whatever the user's locale.
QString zeugnisDate(const QString& AStored) {
  const QDate date = TMorvQualiRangeUtils::ParseDate(AStored);
  return date.isValid() ? PrintDateText(date, Lingua().GetPrintLangID1()) : QString();
}

}  // namespace

TffWelderZeugnis::TffWelderZeugnis(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(QStringLiteral("ffWelderZeugnis"));
  XS_Names = {welderCert::kSettingsSection, welderCert::kPageSettings, welderCert::kISOBody,
              welderCert::kISOBody + QStringLiteral(".html")};
  SetLinguaPrintType(lpAll);
}

int TffWelderZeugnis::ShowModal() {
  TffPrintBase::ShowModal();
  return 1;
}

void TffWelderZeugnis::InitLang() {
  TffPrintBase::InitLang();
  setWindowTitle(Lingua().Text(QStringLiteral("WQ"), QStringLiteral("wqPrintCert")));
  if (lblLang1) lblLang1->setText(Lingua().Text(QStringLiteral("New"), QStringLiteral("coLang1")));
  if (lblLang2) lblLang2->setText(Lingua().Text(QStringLiteral("New"), QStringLiteral("coLang2")));
}

void TffWelderZeugnis::Prepare() {
  if (!FQuali) throw EPrintError(QStringLiteral("no qualification to print"));
  InitLang();
  // the window's caption, the PDF's title and name: the certificate's number, else the welder's name
  QString title = StoredText(FQuali, QStringLiteral("QNo")).trimmed();
  if (title.isEmpty() && Welder) title = StoredText(Welder, QStringLiteral("FullName")).trimmed();
  SetTitle(title.isEmpty() ? windowTitle() : title);
  TffPrintBase::Prepare();
}

void TffWelderZeugnis::SettingsLoadPageDefaults() {
  TffPrintBase::SettingsLoadPageDefaults();
  CertPageDefaults(WPR());
}

void TffWelderZeugnis::LoadBody() {
  TffPrintBase::LoadBody();
  WPR().StyleSheet = LoadCSSResOrFile(welderCert::kStyles, welderCert::kStyles + QStringLiteral(".css"));
  // the page header and footer are blocks of the body template
  const QByteArray empty = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body></body></html>";
  const std::pair<const char*, TPrintPart> parts[] = {{"PageHeader", TPrintPart::Header},
                                                      {"PageFooter", TPrintPart::Footer}};
  for (const auto& [id, part] : parts) {
    TParagraph block = WPR().Body().find_node([id = id](const pugi::xml_node& n) {
      return n.type() == pugi::node_element && QString::fromUtf8(n.attribute("id").value()) == QLatin1String(id);
    });
    WPR().LoadPart(part, empty, QString::fromLatin1(id));
    if (!block) continue;
    TParagraph into = WPR().Part(part);
    for (TParagraph c = block.first_child(); c; c = c.next_sibling()) into.append_copy(c);
    DeletePar(block);
  }
}

void TffWelderZeugnis::PrepareBody() {
  TffPrintBase::PrepareBody();
  TableComment2 = TParagraph();
  FillTestRange();
  PrepareZertificate();
  MergeText(WPR(), QStringLiteral("*"),
            [this](const QString& AName, TMergeInsertContents& AContents) { AnswerField(AName, AContents); });
  WPR().CurrentPart = TPrintPart::Body;
}

void TffWelderZeugnis::FillTestRange() {
  TPrintDoc& doc = WPR();
  const TParagraph anchor = FindBookmark(doc, QStringLiteral("TableTestRange"), true);
  if (!anchor) return;
  const TParagraph table = ParentTable(anchor);
  DeleteBookmark(anchor);
  const TParagraphs rows = table ? TableRows(table) : TParagraphs();
  if (rows.size() < 2) return;
  const TParagraph first = rows[0];
  const TParagraph muster = rows[1];
  TBaseData* scopeT = zeugnisScope(FQuali, 0);
  TBaseData* scopeR = zeugnisScope(FQuali, 1);
  TBaseData* process = zeugnisProcess(FQuali, 0);
  TBaseData* proT = zeugnisScope(process, 0);
  TBaseData* proR = zeugnisScope(process, 1);
  TParagraph last;
  for (const TZeugnisRow& r : kZeugnisRows) {
    const QString name = QString::fromLatin1(r.Name);
    const TBaseData* owner = r.Process ? proT : scopeT;
    const TValueData* test = owner ? owner->ValueD(name) : nullptr;
    const TMatrixItem* item = test ? test->DeclaringMaItem() : nullptr;
    if (!item || !TBaseDataHelper::GetEnable(test)) continue;
    const TBaseData* rangeOwner = r.Process ? proR : scopeR;
    const TValueData* range = rangeOwner ? rangeOwner->ValueD(name) : nullptr;
    const TParagraph row = last ? TmyWPUtils::DuplicateTableRow(last, muster) : first;
    const TParagraphs cells = RowCells(row);
    if (cells.size() < 3) break;
    SetCellHtml(cells[0], CertMakeText(TMatrixTexte::PrintTextN(item, QStringLiteral("E"), test, QString())));
    const bool rangePrints = range && range->DeclaringMaItem() && TBaseDataHelper::GetEnable(range);
    if (name == u"wqsProcess") {
      // every process of the test piece ("141, 135"), codes in every language
      SetCellHtml(cells[1], CertMakeHTML(QualiProcessesText(FQuali, QStringLiteral("T"))));
      SetCellHtml(cells[2], rangePrints ? CertMakeHTML(QualiProcessesText(FQuali, QStringLiteral("R"))) : QString());
      last = row;
      continue;
    }
    // a value the process leaves empty prints as the test piece itself gives it (the gas typed in
    // the qualification's own table)
    const auto own = [&](const TValueData* AValue, const TBaseData* AScope) {
      if (!r.Process || !AValue || !AValue->GetS().trimmed().isEmpty()) return AValue;
      const TValueData* mine = AScope ? AScope->ValueD(name) : nullptr;
      return mine && TBaseDataHelper::GetEnable(mine) && !mine->GetS().trimmed().isEmpty() ? mine : AValue;
    };
    QString testHtml = CertMakeText(CertValueTexte(own(test, scopeT)));
    QString rangeHtml = rangePrints ? CertMakeText(CertValueTexte(own(range, scopeR))) : QString();
    // one deposited thickness of a test of several processes was measured for the first
    // process of the column ("141/135": 141); the certificate says so beside it
    if (name == u"wqsFillerThickness") {
      const QStringList all = TMorvQualiCalcer::ProcessCodes(QualiProcessesText(FQuali, QStringLiteral("T")));
      const QStringList column = TMorvQualiCalcer::ProcessCodes(StoredText(proT, QStringLiteral("wqsProcess")));
      if (all.size() > 1 && !column.isEmpty()) {
        const QString measured = CertMakeHTML(QStringLiteral(" (") + column.first() + u')');
        if (!test->GetS().trimmed().isEmpty()) testHtml += measured;
        if (range && !range->GetS().trimmed().isEmpty() && !rangeHtml.isEmpty()) rangeHtml += measured;
      }
    }
    SetCellHtml(cells[1], testHtml);
    SetCellHtml(cells[2], rangeHtml);
    last = row;
  }
  DeletePar(muster);
}

void TffWelderZeugnis::PrepareZertificate() {
  TPrintDoc& doc = WPR();
  const auto take = [&doc](const char* AName) {
    const TParagraph anchor = FindBookmark(doc, QString::fromLatin1(AName), true);
    if (!anchor) return TParagraph();
    const TParagraph par = ParagraphOf(anchor);
    DeleteBookmark(anchor);
    return par;
  };
  const TParagraph testType = take("TableTestType");
  const TParagraph qualiBase = take("TableQualiBase");
  const QString type = FQuali->WelderType();
  const auto dropNext = [](const TParagraph& APar) {
    const TParagraph next = APar ? NextBlockSibling(APar) : TParagraph();
    if (next && mwpIsTable(next)) DeletePar(next);
  };
  if (type == u"O") dropNext(testType);
  if (type == u"W") dropNext(qualiBase);
  if (qualiBase) DeletePar(qualiBase);
  // the job knowledge of a welder; an operator's certificate has no such row
  if (const TParagraph anchor = FindBookmark(doc, QStringLiteral("JobKnowledge"), true)) {
    const TParagraph row = ParentRow(anchor);
    if (type == u"W" || !row)
      DeleteBookmark(anchor);
    else
      DeletePar(row);
  }
  if (const TParagraph anchor = FindBookmark(doc, QStringLiteral("FunctionKnowledge"), true)) {
    const TMorvQualiNorm norm = TMorvQualiNormUtils::GetNormFromParam(StoredText(FQuali, QStringLiteral("ProofNorm")));
    const TParagraph row = ParentRow(anchor);
    if (norm == TMorvQualiNorm::qn14732 || !row)
      DeleteBookmark(anchor);
    else
      DeletePar(row);
  }
}

QString TffWelderZeugnis::StoredText(const TBaseData* AData, const QString& AName) const {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

QString TffWelderZeugnis::PrintTexte(const TBaseData* AData, const QString& AName) const {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v ? CertMakeText(CertValueTexte(v)) : QString();
}

QString TffWelderZeugnis::GetRemarksQualiCalc() const {
  QStringList parts;
  const TBaseData* scopeT = zeugnisScope(FQuali, 0);
  const TBaseData* scopeR = zeugnisScope(FQuali, 1);
  // 1. a fillet weld test made with the butt weld
  if (const TValueData* fwt = scopeT ? scopeT->ValueD(QStringLiteral("wqsFiletWeldTest")) : nullptr;
      fwt && TBaseDataHelper::GetEnable(fwt) && fwt->GetS() == u"vawqsfwtYes")
    parts << zeugnisCaption(QStringLiteral("New"), QStringLiteral("xlwqRemarkFiletWeldTest"), true);
  // 2. ISO 9606-2: the first process welded with 131 under the gas of the group
  if (TWeldQualiHelper::GetNorm(FQuali) == TMorvQualiNorm::qn9606_2) {
    const TWeldQualiProcessList* list = FQuali->GetProcesses();
    for (int i = 0; list && i < list->Count(); ++i) {
      const TBaseData* r = zeugnisScope(list->ItemData(i), 1);
      if (StoredText(r, QStringLiteral("wqsProcess")) == u"131" &&
          StoredText(r, QStringLiteral("wqsGas")) == u"vawqsCompGas131") {
        parts << zeugnisCaption(QStringLiteral("New"), QStringLiteral("xlwqRemarkGas"), true);
        break;
      }
    }
  }
  // 3. pipes: the diameter the position range needs
  const QString pot = StoredText(scopeR, QStringLiteral("wqsPlateOrTube"));
  if (pot.contains(u'T')) {
    const auto tube = [&parts](const char* AID, const QString& AFormula) {
      TMorvLangTexte t = Lingua().PrintCaptionTexte(QStringLiteral("New"), QString::fromLatin1(AID));
      parts << CertMakeText(t) + QStringLiteral(", ") + CertMakeHTML(AFormula);
    };
    if (pot.contains(QChar(0x00B9))) tube("xlwqRemarkPoTTubeFixed", QStringLiteral("T \u00B9\u207E : D \u2265 500 mm"));
    if (pot.contains(QChar(0x00B2))) tube("xlwqRemarkPoTTubeRotating", QStringLiteral("T \u00B2\u207E : D \u2265 75 mm"));
  }
  return parts.join(QStringLiteral("<br/>"));
}

void TffWelderZeugnis::AnswerField(const QString& AFieldName, TMergeInsertContents& AContents) {
  AContents.Clear();
  AContents.Options |= mmDeleteThisField;
  const QString up = AFieldName.toUpper();
  QString plain;
  QString html;
  const TWeldQuali* q = FQuali;
  const TMorvQualiNorm norm = TWeldQualiHelper::GetNorm(q);
  const QString suffix = CertNormSuffix(norm);
  const QString type = q ? q->WelderType() : QString();

  if (up == u"LOGO") {
    QFile file(AppData().Options.GraphicPath);
    if (AppData().Options.GraphicPath.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    const QSize fitted = CalcMaxSize(TPrintImageUtils::NaturalSizeTw(bytes), QSize(mm2tw(50), mm2tw(14)));
    if (fitted.isEmpty()) return;
    AContents.Object = bytes;
    AContents.ObjectSizeTw = fitted;
    return;
  }
  if (up == u"CERTNFOTO") {
    const QByteArray bytes =
        Welder ? TPrintImageUtils::PictureBytes(Welder->DataD(QStringLiteral("Pic1")), false) : QByteArray();
    const QSize natural = TPrintImageUtils::NaturalSizeTw(bytes);
    if (!natural.isEmpty()) {
      AContents.Object = bytes;
      AContents.ObjectSizeTw = CalcMaxSize(natural, QSize(mm2tw(30), mm2tw(35)));
      return;
    }
  }

  // plain and HTML answers by name
  static const QStringList scopeNames{"P_PROZESS", "P_BOR",          "P_NAHTART",   "P_WSG",     "P_SZW_ART",
                                      "P_SGAS",    "P_HILFSSTOFFE",  "P_POSITION",  "P_NAHTART2"};
  static const QStringList scopeValues{"wqsProcess", "wqsPlateOrTube", "wqsJointtype", "wqsWksgroup", "wqsFiller",
                                       "wqsGas",     "wqsHelpMat",     "wqsPosition",  "wqsJoindetails"};
  static const QHash<QString, QString> stored{{"WPS", "WPS"},
                                              {"COMMENT1", "Remark"},
                                              {"VORSCHRIFT", "ProofNorm"},
                                              {"PRUEFER", "Examinar"},
                                              {"PRUEFFIRMA", "ExamFirm"},
                                              {"PRUEFORT", "ExamPlace"},
                                              {"PRUEFNR", "ExamNumber"},
                                              {"BELEGNR", "BelegNumber"}};
  static const QHash<QString, QString> welderValues{
      {"WELDERNAME", "FullName"}, {"FIRMA", "Firma"}, {"LEGITIMATIONID", "PA"},
      {"LEGITIMATIONART", "PAArt"}};
  if (up == u"BIRTHDATEPLACE") {
    // the birth date as the certificate's language writes dates, then the place
    QStringList parts{zeugnisDate(StoredText(Welder, QStringLiteral("Birthday"))),
                      StoredText(Welder, QStringLiteral("Birthplace")).trimmed()};
    parts.removeAll(QString());
    plain = parts.join(QStringLiteral(", "));
  } else if (stored.contains(up)) {
    plain = StoredText(q, stored.value(up));
  } else if (welderValues.contains(up)) {
    if (up == u"LEGITIMATIONART")
      html = PrintTexte(Welder, welderValues.value(up));
    else
      plain = StoredText(Welder, welderValues.value(up));
  } else if (up == u"QUALI") {
    if (type == u"W") plain = TMorvTexte::PrintText(q);
    if (type == u"O") plain = StoredText(q, QStringLiteral("ProofNorm"));
  } else if (up == u"COMMENT2") {
    QStringList parts;
    const QString hints = StoredText(q, QStringLiteral("AddHints")).trimmed();
    if (!hints.isEmpty()) parts << CertMakeHTML(hints).replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    const QString calc = GetRemarksQualiCalc();
    if (!calc.isEmpty()) parts << calc;
    html = parts.join(QStringLiteral("<br/>"));
    if (html.isEmpty()) TableComment2 = ParentTable(AContents.Field);
  } else if ((up.startsWith(u"P_") || up.startsWith(u"G_")) && q) {
    const TBaseData* scope = zeugnisScope(q, up.startsWith(u"P_") ? 0 : 1);
    const QString key = QStringLiteral("P_") + up.mid(2);
    if (key == u"P_DICKE" || key == u"P_AUSSENDURCHMESSER") {
      const TValueData* v =
          scope ? scope->ValueD(key == u"P_DICKE" ? QStringLiteral("wqsThickness") : QStringLiteral("wqsDiameter"))
                : nullptr;
      plain = v ? TMorvTexte::PrintText(v) : QString();
    } else if (const qsizetype i = scopeNames.indexOf(key); i >= 0) {
      plain = StoredText(scope, scopeValues.at(i));
    }
  } else if (up == u"PRUEFDATUM") {
    plain = zeugnisDate(StoredText(q, QStringLiteral("ExamDate")));
  } else if (up == u"DATUMBIS") {
    plain = zeugnisDate(StoredText(q, QStringLiteral("ValidUntil")));
  } else if (up == u"PRUEFRESULTAT") {
    html = PrintTexte(q, QStringLiteral("ExamResult"));
  } else if (up == u"FUNCTIONKNOWLEDGE") {
    html = PrintTexte(q, QStringLiteral("FunctionKnowledge"));
  } else if (up == u"JOBKNOWLEDGE") {
    html = PrintTexte(q, QStringLiteral("Knowledge"));
  } else if ((up.startsWith(u"RY_") || up.startsWith(u"RM_")) && up.size() == 5) {
    plain = RenewalField(up);
  } else if (up == u"KOPFZEILE") {
    plain = AppData().WelderQuali.Certification.Header;
  } else if (up == u"FUSSZEILE") {
    plain = AppData().WelderQuali.Certification.Footer;
  } else if (up.startsWith(u"AP_") && up.size() == 5 && up.at(4).isDigit()) {
    const int n = up.at(4).digitValue();
    const TWeldQualiExamList* exams = q ? q->GetExamList() : nullptr;
    const TBaseData* row = exams && n >= 1 && n <= exams->Count() ? exams->ItemData(n - 1) : nullptr;
    if (up.at(3) == u'C') html = PrintTexte(row, QStringLiteral("Caption"));
    if (up.at(3) == u'P') html = PrintTexte(row, QStringLiteral("Passed"));
    if (up.at(3) == u'D' && row) plain = QStringLiteral(" ") + StoredText(row, QStringLiteral("Demanded"));
  } else if (up == u"TXQBASE" || up == u"TXQDOCS") {
    html = zeugnisCaption(QStringLiteral("New"),
                          up == u"TXQBASE" ? QStringLiteral("xlT_wqs_QualiBase") : QStringLiteral("xlT_wqs_QualiDocs"),
                          true);
  } else if (up == u"RESULTDOCNO") {
    QString no = StoredText(q, QStringLiteral("ResultDocNo")).trimmed();
    if (no.isEmpty()) no = QStringLiteral("_____");
    html = CertMakeText(Lingua().PrintCaptionTexte(QStringLiteral("New"), QStringLiteral("xlP_wqs_QualiDocsA"), {no}),
                        true);
  } else if (up == u"TXQRENEWALMONTHS") {
    html = zeugnisCaption(QStringLiteral("New"), QStringLiteral("xlT_wqs_renewal6Month") + suffix, true);
  } else if (up == u"TXQRENEWALYEARS") {
    // the years and the letter go into the places of each language's text in one pass
    const QString id = QStringLiteral("xlT_wqs_renewalYears") + suffix;
    const QString code = StoredText(q, QStringLiteral("ValidRange"));
    const auto fill = [&](const QString& ALang) {
      const TMorvRangeValues range = TMorvQualiNormUtils::GetRangeText(code, ALang);
      return ReplacePlaceholders(Lingua().Text(QStringLiteral("New"), id, ALang), {range.YearsText, range.Letter});
    };
    TMorvLangTexte t;
    t.Text1 = fill(Lingua().GetPrintLangID1());
    if (zeugnisSecondLanguage()) t.Text2 = fill(Lingua().GetPrintLangID2());
    html = CertMakeText(t, true);
  } else if (up.startsWith(u"TXQB0") && up.size() == 6) {
    const QString value = QStringLiteral("vawqsQualiBase") + suffix + up.right(2);
    html = CertMakeText(Lingua().PrintDataTexte(QStringLiteral("New"), QStringLiteral("xl_wqs_QualiBase") + suffix +
                                                                            QStringLiteral("LUV"),
                                                value, QStringLiteral("E")),
                        true);
  } else if (up.startsWith(u"QB0") && up.size() == 4) {
    if (StoredText(q, QStringLiteral("QBase")) == QStringLiteral("vawqsQualiBase") + suffix + up.right(2))
      plain = QStringLiteral("X");
  } else if (AFieldName.contains(QLatin1String("xlT_"))) {
    html = zeugnisCaption(QStringLiteral("New"), AFieldName);
  } else if (up == u"CERTNO") {
    // the certificate's number beside its title, when it has one
    const QString no = StoredText(q, QStringLiteral("QNo")).trimmed();
    if (!no.isEmpty())
      html = zeugnisCaption(QStringLiteral("WQ"), QStringLiteral("certNNo")) + QStringLiteral("<br/><b>") +
             CertMakeHTML(no) + QStringLiteral("</b>");
  } else if (AFieldName == u"certN1") {
    html = zeugnisCaption(QStringLiteral("WQ"), type == u"O" ? QStringLiteral("certN1B") : QStringLiteral("certN1"));
  } else if (AFieldName.contains(QLatin1String("cert"))) {
    html = zeugnisCaption(QStringLiteral("WQ"), AFieldName);
  } else if (AFieldName.contains(QLatin1String("prPage"))) {
    // in the printout's language
    plain = Lingua().Text(QStringLiteral("Print"), AFieldName,
                          Lingua().GetPrintLangID1().isEmpty() ? QStringLiteral("xx") : Lingua().GetPrintLangID1());
  }

  // an empty running header or footer line leaves no blank line
  if (plain.isEmpty() && html.isEmpty() && (up == u"KOPFZEILE" || up == u"FUSSZEILE"))
    AContents.Options |= mmDeleteEmptyParagraph;
  if (!plain.isEmpty()) {
    if (plain.startsWith(u'-')) plain.prepend(u' ');
    AContents.Text = plain;
  } else if (!html.isEmpty()) {
    AContents.Html = html;
    AContents.Options |= mmMergeAsHTML;
  }
}

QString TffWelderZeugnis::RenewalField(const QString& AUpperName) const {
  const int n = AUpperName.at(4).digitValue();
  const TItemList* protocol = FQuali ? FQuali->GetProtocolList() : nullptr;
  if (!protocol || n < 1 || n > 4) return {};
  const QString type = AUpperName.startsWith(u"RY") ? QStringLiteral("ExtValidity") : QStringLiteral("ExtSixMonth");
  std::vector<const TBaseData*> entries;
  for (int i = 0; i < protocol->Count(); ++i)
    if (const TBaseData* e = protocol->ItemData(i); e && StoredText(e, QStringLiteral("Type")) == type)
      entries.push_back(e);
  // the table has four lines: the latest four entries
  const std::size_t skip = entries.size() > 4 ? entries.size() - 4 : 0;
  const std::size_t index = skip + std::size_t(n - 1);
  if (index >= entries.size()) return {};
  const TBaseData* entry = entries[index];
  switch (AUpperName.at(3).unicode()) {
    case u'D': return zeugnisDate(StoredText(entry, QStringLiteral("DateOfExtension")));
    case u'S': return StoredText(entry, QStringLiteral("Name"));
    case u'F': return StoredText(entry, QStringLiteral("Title"));
    default: return {};
  }
}

void TffWelderZeugnis::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  TffPrintBase::WPRMailMergeGetText(AFieldName, AContents);
  if (const QString line = CertPageLine(AFieldName); !line.isEmpty()) AContents.Text = line;
}

void TffWelderZeugnis::PrepareAfterAll() {
  TffPrintBase::PrepareAfterAll();
  FixBugs(WPR());
  ReformatTables();
  if (TableComment2) {
    if (const TParagraph after = NextBlockSibling(TableComment2); after && !mwpIsTable(after)) DeletePar(after);
    DeletePar(TableComment2);
    TableComment2 = TParagraph();
  }
  WPR().CurrentPart = TPrintPart::Body;
}

void TffWelderZeugnis::ReformatTables() {
  const int pad = cm2tw(0.19);
  const auto nested = [](const TParagraph& ATable) {
    for (TParagraph n = ATable.parent(); n && n.type() == pugi::node_element; n = n.parent())
      if (mwpIsCell(n)) return true;
    return false;
  };
  for (TParagraph p = WPR().Body().first_child(); p; p = NextParInReadingOrder(p)) {
    if (!mwpIsTable(p)) continue;
    const bool inner = nested(p);
    for (const TParagraph& row : TableRows(p))
      for (TParagraph cell : RowCells(row)) {
        if (inner) SetWPAttr(cell, WPAT_PaddingLeft, pad);
        int bottom = 0;
        if (ReadWPAttr(cell, WPAT_PaddingBottom, bottom)) SetWPAttr(cell, WPAT_PaddingTop, bottom);
      }
  }
}

}  // namespace morv
