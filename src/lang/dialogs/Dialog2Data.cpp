#include "lang/dialogs/Dialog2Data.h"

#include <QRegularExpression>

#include "framework/StringUtils.h"
#include "lang/Lingua.h"

namespace morv {

namespace {

QString tx(const QString& ATextID) { return Lingua().TextN(ATextID); }

// One numbered message: caption and message are text identifiers.
struct TNumberedMessage {
  int ID;
  const char* Caption;
  const char* Message;
  TMsgDlgButtons Buttons;
  TMsgDlgType DlgType;
  bool Suppressible;
};

// 200-204: a file of a newer data version (per data domain), 210-214: an
// older one; 300-302: the extension of welder qualifications; 1001: the
// activation of a workshop record; -1: a test message.
const TNumberedMessage kMessages[] = {
    {200, "xlMainWPS", "xlT_DataHigherVersion", {mbOK}, mtError, false},
    {201, "xlMainWelders", "xlT_DataHigherVersion", {mbOK}, mtError, false},
    {202, "xlT_PQR_Admin", "xlT_DataHigherVersion", {mbOK}, mtError, false},
    {203, "xlT_PQR_Preparation", "xlT_DataHigherVersion", {mbOK}, mtError, false},
    {204, "xlMainCostCalc", "xlT_DataHigherVersion", {mbOK}, mtError, false},
    {210, "xlMainWPS", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
    {211, "xlMainWelders", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
    {212, "xlT_PQR_Admin", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
    {213, "xlT_PQR_Preparation", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
    {214, "xlMainCostCalc", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
    {300, "xlT_Extension", "xlT_MultiQualiDataCorrect", {mbYes, mbCancel}, mtConfirmation, false},
    {301, "xlT_Extension", "xlT_ExtensionSucceded", {mbOK}, mtInformation, false},
    {302, "xlT_Extension", "xlT_ExtensionSuccededNotAtAll", {mbOK}, mtWarning, false},
    {1001,
     "xlT_Activate_WorkshopRecord_Caption",
     "xlT_Activate_WorkshopRecord",
     {mbYes, mbNo},
     mtConfirmation,
     false},
    {-1, "Test", "xlT_DataLowerVersion", {mbOK}, mtWarning, false},
};

}  // namespace

TDialog2Button* TDialog2Buttons::Add(TMsgDlgBtn AMsgDlgBtn, const QString& ACaption) {
  auto button = std::make_unique<TDialog2Button>();
  button->Caption = ACaption;
  TDialog2Button* result = button.get();
  FItems[AMsgDlgBtn] = std::move(button);
  return result;
}

TDialog2Button* TDialog2Buttons::Get(TMsgDlgBtn AMsgDlgBtn) const {
  const auto it = FItems.find(AMsgDlgBtn);
  return it == FItems.end() ? nullptr : it->second.get();
}

TDialog2Data::TDialog2Data() {
  Buttons.Add(mbYes, tx(QStringLiteral("xlT_Yes")));
  Buttons.Add(mbNo, tx(QStringLiteral("xlT_Ne")));
  Buttons.Add(mbOK, tx(QStringLiteral("xlT_OK")));
  Buttons.Add(mbCancel, tx(QStringLiteral("xlT_Cancel")));
}

TDialog2Data::TDialog2Data(int AID) : TDialog2Data() {
  FID = static_cast<qint16>(AID);
  for (const TNumberedMessage& m : kMessages) {
    if (m.ID != FID) continue;
    Caption = tx(QString::fromLatin1(m.Caption));
    Message = tx(QString::fromLatin1(m.Message));
    for (TMsgDlgBtn b : m.Buttons.Buttons()) SetButton(b, true);
    DlgType = m.DlgType;
    DontShowAgainVisible = m.Suppressible;
    if (FID == 300) {
      TDialog2Button* yes = Buttons.Get(mbYes);
      yes->Caption = tx(QStringLiteral("xlT_ExtendNow"));
      yes->DlgBtnWidth = dwDouble;
    } else if (FID == 1001) {
      WiderPercent = 30;
    }
    return;
  }
  // any other number: the translator's answer to an empty identifier
  Caption = tx(QString());
  Message = tx(QString());
}

TDialog2Data::TDialog2Data(int AID, TMorvDataDomain ADataDomain) : TDialog2Data(AID) {
  CaptionFromDataDomain(ADataDomain);
}

namespace {

// The reason a file could not be read as the reader gives it ("<file>: no
// valid XML (Error parsing ... at byte 299)") in the interface language: the
// file, then the reason with the byte where the reading stopped.
QString IOInfoText(const QString& AReason) {
  // bytes the file's encoding does not allow (data/io/FileEncoding.h)
  static const QRegularExpression bytes(QStringLiteral("^(.*): bytes not valid in the encoding (\\S+) from byte (\\d+) on$"),
                                        QRegularExpression::DotMatchesEverythingOption);
  if (const QRegularExpressionMatch b = bytes.match(AReason); b.hasMatch()) {
    QString text = Lingua().TextN(QStringLiteral("xlT_IO_BadEncoding"));
    if (text.isEmpty())
      text = QStringLiteral("%s: from byte %s on, the file holds bytes that are not valid %s text. It is shown "
                            "read-only, so that a save can't replace them.");
    return ReplacePlaceholders(text, {b.captured(1), b.captured(3), b.captured(2)});
  }
  static const QRegularExpression xml(QStringLiteral("^(.*): no valid XML \\((.*?)(?: at (?:byte|offset) (\\d+))?\\)$"),
                                      QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = xml.match(AReason);
  if (!m.hasMatch()) return AReason;
  QString text = Lingua().TextN(QStringLiteral("xlT_IO_NoValidXML"));
  if (text.isEmpty()) text = QStringLiteral("%s: the file holds no valid XML (reading stopped at byte %s).");
  const QString at = m.captured(3).isEmpty() ? QStringLiteral("?") : m.captured(3);
  return ReplacePlaceholders(text, {m.captured(1), at});
}

}  // namespace

TDialog2Data::TDialog2Data(const TIOFileResult& AIOResult, TMorvDataDomain ADataDomain) : TDialog2Data() {
  const TIOFileResultType code = AIOResult.FResultType;
  // a refusal's first line says what happened, else the code's text
  const QString ident = TIOMessages::TextIdent(AIOResult);
  if (!ident.isEmpty()) {
    // the IO text in the current language; the built-in text where the
    // language table has none
    QString text = Lingua().TextN(ident);
    if (text.isEmpty()) text = TIOMessages::Text(ident);
    // the file name is filled in, never read as a format
    Message =
        code == TIOFileResultType::iorFileNotExists ? ReplacePlaceholders(text, {AIOResult.FFileName}) : text;
  }
  if (!AIOResult.FMsgException.isEmpty()) Info = IOInfoText(AIOResult.FMsgException);
  switch (code) {
    case TIOFileResultType::iorFileNotExists:
    case TIOFileResultType::iorFileReadError:
    case TIOFileResultType::iorErrorFileCreate:
    case TIOFileResultType::iorErrorFileWrite:
    case TIOFileResultType::iorErrorCheckTempFileOpen:
    case TIOFileResultType::iorErrorCheckTempFileRead:
    case TIOFileResultType::iorErrorSave:
    case TIOFileResultType::iorErrorSaveRenameFile1:
    case TIOFileResultType::iorErrorSaveRenameFile2:
    case TIOFileResultType::iorErrorLockFile:
    case TIOFileResultType::iorErrorLoadingXml:
    case TIOFileResultType::iorErrorReadingXml:
    case TIOFileResultType::iorErrorWritingXml:
    case TIOFileResultType::iorOpenStream:
      DlgType = mtError;
      break;
    default:
      DlgType = mtWarning;
      break;
  }
  if (code != TIOFileResultType::iorOK) SetButton(mbOK, true);
  CaptionFromDataDomain(ADataDomain);
}

void TDialog2Data::CaptionFromDataDomain(TMorvDataDomain ADataDomain) {
  QString id;
  switch (ADataDomain) {
    case TMorvDataDomain::ddWPS:
      id = QStringLiteral("xlMainWPS");
      break;
    case TMorvDataDomain::ddWelder:
      id = QStringLiteral("xlMainWelders");
      break;
    case TMorvDataDomain::ddPQR:
      id = QStringLiteral("xlT_PQR_Admin");
      break;
    case TMorvDataDomain::ddWPQR:
      id = QStringLiteral("xlT_PQR_Preparation");
      break;
    case TMorvDataDomain::ddCostCalc:
      id = QStringLiteral("xlMainCostCalc");
      break;
    case TMorvDataDomain::ddNone:
      break;
  }
  Caption = tx(id);
}

void TDialog2Data::SetButton(TMsgDlgBtn AMsgDlgBtn, bool AVisible) {
  if (TDialog2Button* b = Buttons.Get(AMsgDlgBtn)) b->Visible = AVisible;
}

TDialog2NoShowList& NoShowList() {
  static TDialog2NoShowList list;
  return list;
}

}  // namespace morv
