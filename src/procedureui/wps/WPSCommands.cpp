#include "procedureui/wps/WPSCommands.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/StringUtils.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedures/WPSUtils.h"
#include "procedureui/UiTexts_p.h"
#include "views/Events.h"
#include "views/Globals.h"
#include "views/documents/DocumentService.h"

namespace morv::wpscmd {

using procui::TextOr;

namespace {

QString CmdRowText(const TBaseData* ARow, const QString& AName) {
  const TValueData* v = ARow ? ARow->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

void CmdSetText(TBaseData* AData, const QString& APath, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(APath) : nullptr) v->SetValue(AText);
}

bool CmdReadOnly(const TBaseData* AWPS) {
  const auto* doc = dynamic_cast<const TAllData*>(AWPS);
  return doc && doc->GetReadOnly();
}

// While a document is made, the editors' and trees' change reactions wait.
struct TMakingFlag {
  TMakingFlag() { Globals().Loading = true; }
  ~TMakingFlag() { Globals().Loading = false; }
};

void CmdShowIO(TqorEnvironment* AEnv, const QString& AFile, TIOFileResultType AType, const QString& AText) {
  TIOFileResult result;
  result.SetResult(AFile, AType, AText);
  if (auto* messages = AEnv ? AEnv->Service<IOMessages>() : nullptr)
    messages->ShowIOMessages(result, TMorvDataDomain::ddWPS);
  else
    MorvMsgDlg(AText.isEmpty() ? AFile : AText, mtError, {mbOK});
}

TLageList* Passes(TBaseData* AWPS) {
  auto* doc = dynamic_cast<TWPSData*>(AWPS);
  return doc && doc->GetDataC() ? doc->GetDataC()->GetLagen() : nullptr;
}

// Takes ARow out of its list when its file was never written (a new WPS
// whose first save failed) and no document hangs under it any more.
void DropUnwrittenRow(TBaseData* ARow) {
  auto* list = ARow ? dynamic_cast<TBaseListBBase*>(ARow->ParentList()) : nullptr;
  if (!list || list->IndexOfData(ARow) < 0) return;
  if (auto* row = dynamic_cast<TWPSFile*>(ARow); row && row->GetWPS()) return;
  const QString name = CmdRowText(ARow, QStringLiteral("FileName"));
  const QFileInfo file(name.isEmpty() ? QString() : TMorvIO::FullFileNameWPS(name));
  if (!name.isEmpty() && !file.isFile() && !file.isSymLink()) list->Delete(ARow);
}

// Hangs ADoc under a new row of AList named by ANew and saves it. A failed
// first save keeps row and document (modified): what the user entered
// stays open to be saved again.
TMade ListAndSave(TBaseListBBase* AList, std::unique_ptr<TBaseData> ADoc, const TNewWPS& ANew, TqorEnvironment* AEnv) {
  TBaseData* doc = ADoc.get();
  CmdSetText(doc, QStringLiteral("DataA/WPS"), ANew.Number);
  CmdSetText(doc, QStringLiteral("DataA/REV"), ANew.Rev);
  std::unique_ptr<TBaseData> rowNode = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
  if (!rowNode) return {};
  TBaseData* row = rowNode.release();
  CmdSetText(row, QStringLiteral("FileName"), ANew.FileName);
  row->AddToChildDatas(ADoc.release());
  AList->Add(row);
  const bool saved = Save(doc, AEnv);
  if (!saved) doc->SetModified(true);
  return {row, saved};
}

// The check and release signatures of a WPS: who checked and released it,
// and when. A copy or a new revision is checked and released on its own.
const char* const kWPSSignatures[] = {"DataA/Aprooved", "DataA/Datum2", "DataA/Freigabe", "DataA/Datum3"};

// Empties the check and release signatures of AWPS; returns what they held,
// in the order of kWPSSignatures.
QStringList ClearSignatures(TBaseData* AWPS) {
  QStringList held;
  for (const char* path : kWPSSignatures) {
    TValueData* v = AWPS->ValueD(QString::fromLatin1(path));
    held << (v ? v->GetValue() : QString());
    if (v && !v->GetValue().isEmpty()) v->SetValue(QString());
  }
  return held;
}

// Puts back what ClearSignatures took from AWPS.
void RestoreSignatures(TBaseData* AWPS, const QStringList& AHeld) {
  int i = 0;
  for (const char* path : kWPSSignatures)
    if (TValueData* v = AWPS->ValueD(QString::fromLatin1(path)); v && i < AHeld.size()) v->SetValue(AHeld[i++]);
}

}  // namespace

// ------------------------------------------------------------ documents

TBaseData* Open(TBaseData* ARow, TqorEnvironment* AEnv) { return Documents().Open(ARow, AEnv); }

bool Save(TBaseData* AWPS, TqorEnvironment* AEnv) { return Documents().Save(AWPS, AEnv); }

bool CanClose(TBaseData* AWPS, const QString& ACaption, const QString& AQuestion, TqorEnvironment* AEnv) {
  return Documents().CloseQuery(AWPS, ACaption, AQuestion, AEnv);
}

void Close(TBaseData* AWPS) {
  if (!AWPS) return;
  TBaseData* row = AWPS->ParentDataD();
  Documents().Close(AWPS);
  // a row is listed for a file: one never written goes with its document
  DropUnwrittenRow(row);
}

// ------------------------------------------------------------ new, copy, save as

TMade New(TBaseListBBase* AList, const TNewWPS& ANew, const QString& AFirstPass, TqorEnvironment* AEnv) {
  if (!AList) return {};
  TMakingFlag making;
  std::unique_ptr<TBaseData> owned = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* doc = dynamic_cast<TWPSData*>(owned.get());
  if (!doc) return {};
  doc->EA()->SetValue(ANew.Norm);
  // the joint class, as a loaded WPS works it out: otherwise the first save
  // lacks it and the reopened WPS shows a weld type the new one did not
  if (TDataB* partB = doc->GetDataB())
    TDataWPSUtils::CalcJointType2(partB->ValueD(QStringLiteral("NahtGeo")), partB->ValueD(QStringLiteral("NahtGeo2")));
  if (TLageList* passes = Passes(doc)) {
    if (std::unique_ptr<TBaseData> pass = DataFactory().CreateDataB(QStringLiteral("Lage"), false)) {
      TBaseData* p = pass.release();
      passes->Add(p);
      InitNewPass(p, ANew.Norm, AFirstPass);
    }
  }
  return ListAndSave(AList, std::move(owned), ANew, AEnv);
}

TMade Copy(TBaseListBBase* AList, const TBaseData* ASourceRow, const TNewWPS& ANew, TqorEnvironment* AEnv) {
  if (!AList || !ASourceRow) return {};
  // the file as it is saved, not the changes of an open document
  QString reason;
  std::unique_ptr<TBaseData> read = Documents().ReadCopy(ASourceRow, &reason);
  auto* loaded = dynamic_cast<TWPSData*>(read.get());
  if (!loaded || loaded->GetReadOnly() || !reason.isEmpty()) {
    // a file that could not be read, or is newer, gives no copy
    CmdShowIO(AEnv, TMorvIO::FullFileNameWPS(CmdRowText(ASourceRow, QStringLiteral("FileName"))),
              TIOFileResultType::iorFileReadError, reason);
    return {};
  }
  TMakingFlag making;
  TDataWPSUtils::TransformWPSToEA(ANew.Norm, loaded);
  std::unique_ptr<TBaseData> owned = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* doc = dynamic_cast<TWPSData*>(owned.get());
  if (!doc) return {};
  doc->Assign(loaded, TDataNoise::dnSilent);
  doc->EA()->SetValue(ANew.Norm);
  // the copy, a new revision most often, is prepared today
  if (TValueData* prepared = doc->ValueD(QStringLiteral("DataA/Datum1"))) prepared->SetDate(TDateTime(DayNumber(Today())));
  // and nobody has checked or released it yet
  ClearSignatures(doc);
  return ListAndSave(AList, std::move(owned), ANew, AEnv);
}

TMade SaveAs(TBaseListBBase* AList, TBaseData* AWPS, const TNewWPS& ANew, TqorEnvironment* AEnv) {
  auto* doc = dynamic_cast<TWPSData*>(AWPS);
  if (!AList || !doc || CmdReadOnly(doc)) return {};
  TMakingFlag making;
  TDataWPSUtils::TransformWPSToEA(ANew.Norm, doc);
  doc->EA()->SetValue(ANew.Norm);
  TBaseData* oldRow = doc->ParentDataD();
  if (oldRow) oldRow->ExtractFromChildDatas(doc);
  // the WPS under its new number or revision is checked and released anew
  const QStringList signatures = ClearSignatures(doc);
  TMade made = ListAndSave(AList, std::unique_ptr<TBaseData>(doc), ANew, AEnv);
  if (made.Row && !made.Saved && oldRow) {
    // the old file is still the document's: it goes back to its row, signed
    // as it was
    RestoreSignatures(doc, signatures);
    made.Row->ExtractFromChildDatas(doc);
    oldRow->AddToChildDatas(doc);
    doc->SetModified(true);
    AList->Delete(made.Row);
    made.Row = nullptr;
  }
  // the row of a WPS never written goes once the document has a file
  if (made.Saved) DropUnwrittenRow(oldRow);
  return made;
}

// ------------------------------------------------------------ delete

QString DeleteQuestion(const TBaseData* ARow) {
  const auto text = [ARow](const char* AName) {
    const TValueData* v = ARow ? ARow->ValueD(QString::fromLatin1(AName)) : nullptr;
    return v ? v->GetS().trimmed() : QString();
  };
  QString name = text("WPS_NoRev");
  if (name.isEmpty()) name = (text("WPS_No") + u' ' + text("WPS_Rev")).trimmed();
  const QString fileName = text("FileName");
  const QString file = TMorvIO::FullFileNameWPS(fileName);
  // a row whose file has gone says so: only the row is left to remove
  if (fileName.isEmpty() || !QFileInfo::exists(file))
    return ReplacePlaceholders(TextOr("New", "xlT_msg_DeleteWPSGone",
                                      "The file \"%s\" of the WPS \"%s\" no longer exists. Remove the WPS from "
                                      "the list?"),
                               {fileName, MorvDeleteName(name)});
  return ReplacePlaceholders(TextOr("New", "xlT_msg_DeleteWPSNamed",
                                    "Do you really want to delete the WPS \"%s\"? Its file \"%s\" is deleted."),
                             {MorvDeleteName(name), fileName});
}

QString PassDeleteQuestion(const TBaseData* APass, int AIndex) {
  const TValueData* v = APass ? APass->ValueD(QStringLiteral("Name")) : nullptr;
  QString name = v ? v->GetS().trimmed() : QString();
  // an unnamed pass goes by its place in the list
  if (name.isEmpty() && AIndex >= 0) name = QString::number(AIndex + 1);
  return ReplacePlaceholders(TextOr("New", "xlT_msg_DeletePassNamed", "Do you want to delete the pass \"%s\"?"),
                             {MorvDeleteName(name)});
}

TDeleteRefusal Delete(TBaseListBBase* AList, TBaseData* ARow, QString* AFile) {
  if (!AList || !ARow) return TDeleteRefusal::NotRemoved;
  const QString file = TMorvIO::FullFileNameWPS(CmdRowText(ARow, QStringLiteral("FileName")));
  if (AFile) *AFile = file;
  const QFileInfo info(file);
  // the user protected it: file, row and document stay
  if (info.isFile() && !info.isSymLink() && !(info.permissions() & QFileDevice::WriteOwner))
    return TDeleteRefusal::WriteProtected;
  if (auto* wpsRow = dynamic_cast<TWPSFile*>(ARow); wpsRow && wpsRow->GetWPS()) {
    TBaseData* doc = wpsRow->GetWPS();
    doc->SetModified(false);  // closing asks nothing
    if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_CLOSE_WPS, doc);
  }
  if (!file.isEmpty() && QFileInfo::exists(file) && !QFile::remove(file)) return TDeleteRefusal::NotRemoved;
  // the file is gone (or was already): so is its row, with a document no page took
  AList->Delete(ARow);
  return TDeleteRefusal::None;
}

// ------------------------------------------------------------ passes

void InitNewPass(TBaseData* APass, const QString& ANorm, const QString& AName) {
  const QChar norm = ANorm.isEmpty() ? u'E' : ANorm.at(0).toUpper();
  CmdSetText(APass, QStringLiteral("Procedure"),
             norm == u'A' || norm == u'W' ? QStringLiteral("GTAW") : QStringLiteral("141"));
  CmdSetText(APass, QStringLiteral("Name"), AName);
  CmdSetText(APass, QStringLiteral("StromVer/Ver"), QStringLiteral("2"));
}

TBaseData* PassNew(TBaseData* AWPS, TBaseData* ABefore, const QString& AName, TBaseData* ASource) {
  TLageList* passes = Passes(AWPS);
  if (!passes || CmdReadOnly(AWPS)) return nullptr;
  auto* source = dynamic_cast<TLageElement*>(ASource);
  if (ASource && (!source || passes->IndexOfData(source) < 0)) return nullptr;
  TMakingFlag making;
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(QStringLiteral("Lage"), passes->MaItem(), false);
  if (!made) made = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
  auto* pass = dynamic_cast<TLageElement*>(made.get());
  if (!pass) return nullptr;
  if (ABefore && passes->IndexOfData(ABefore) >= 0)
    passes->Insert(made.release(), ABefore, false);
  else
    passes->Add(made.release());
  if (source)
    pass->CopyPassFrom(source);  // the heat input is computed anew
  else
    InitNewPass(pass, CmdRowText(AWPS, QStringLiteral("EA")), AName);
  passes->SetModified(true);
  return pass;
}

bool PassDelete(TBaseData* AWPS, TBaseData* APass) {
  TLageList* passes = Passes(AWPS);
  if (!passes || CmdReadOnly(AWPS)) return false;
  // the only pass of a WPS stays
  if (!APass || passes->IndexOfData(APass) < 0 || passes->GetCount() < 2) return false;
  passes->Delete(APass);
  passes->SetModified(true);
  return true;
}

}  // namespace morv::wpscmd
